#pragma once
#include "engine/ui/Button.h"

namespace hl::ui {

// An on/off switch: a click flips isOn; the check graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> checkGraphic;
    std::function<void(bool)> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; notify false changes it silently (loading settings).
    void setIsOn(bool on, bool notify = true);
    void onPointerClick(PointerEvent& e) override;
    void lateUpdate() override { showCheck(); }
    void onEnable() override { showCheck(); }

private:
    void showCheck();
    bool isOn_ = false;
};

} // namespace hl::ui
