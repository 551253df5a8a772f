#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {
namespace ui {
class Image;
class Text;
} // namespace ui

// The short notice about the player's files ("Progress could not be saved: disk full", progress
// restored from its backup): each notice posted by the save or the settings is shown once, for a
// few seconds of real time, so it also shows over the pause and the results.
class SaveNotice : public Component {
public:
    float showSeconds = 4; // authored

    // Authored: the panel that shows and hides, and the text on it.
    Ref<ui::Image> panel;
    Ref<ui::Text> label;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    unsigned shownSerial = 0;
    float hideAt = 0;
    bool visible = false;
};

} // namespace hl
