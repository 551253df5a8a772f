#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

namespace hl {

class ScreenSwitch;
namespace ui {
class Text;
} // namespace ui

// Back from the pause panel, the run counts 3-2-1 on the HUD before it moves again: the world
// stays frozen and the bike takes no input until the count ends (a rider who tabbed back in is not
// thrown into traffic). A run that starts or restarts has its own start and counts nothing.
class HudResumeCountdown : public Component {
public:
    static constexpr float kSeconds = 3;
    Ref<ui::Text> countdown; // its own object is shown only while counting
    Ref<ScreenSwitch> screens; // handed over by game/
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    void awake() override;
    void onEnable() override;
    void update() override;
    void begin();
    void cancel();
    bool counting() const { return left_ > 0; }
    float left() const { return left_; }

private:
    void hold();
    void settleClusters();
    float left_ = 0;
    int shown_ = 0;
    bool settle_ = false;
};

} // namespace hl
