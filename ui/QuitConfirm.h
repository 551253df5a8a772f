#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class RunFlow;
class SaveSerial;
namespace ui {
class Text;
} // namespace ui

// The desktop's quit button asks first: a pop-up over the menus (its own object, first child the
// body that zooms in, itself the dimmer). Quitting saves the progress and the settings, then leaves
// through the screen manager's quit. A save that fails keeps the game open and says so; pressing
// QUIT again then leaves without it. The dump's ui section has `visible.QuitConfirm` and, while it is
// open, `texts.quitMessage`.
class QuitConfirm : public Component {
public:
    static constexpr const char* kAsk = "Leave the game? Your progress is saved.";
    static constexpr const char* kSaveFailed = "Progress could not be saved. Quit anyway?";
    static constexpr float kDimmerAlpha = 0.75f;

    // Handed over by game/.
    Ref<SaveSerial> saveSerial;

    // Authored.
    Ref<ui::Text> message;
    float tweenTime = 0.25f;
    Ref<RunFlow> runFlow; // handed over by game/: the quit itself

    void awake() override;
    void OnClickQuit();    // opens the question
    void OnClickStay();    // closes it
    void OnClickConfirm(); // saves and quits
    bool isOpen() const;
    bool quitting() const { return quitting_; }

private:
    Routine hideAfter(float seconds);
    bool saveFailed_ = false;
    bool quitting_ = false;
    RoutineId hiding_ = 0;
};

} // namespace hl
