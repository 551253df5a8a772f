#pragma once

namespace hl {

// Escape on the keyboard and Start on a game controller pause a run and resume it from the pause
// panel, as the pause panel's buttons do. Asked once a frame, after the input is read.
class PauseKeys {
public:
    void update();

private:
    bool startHeld_ = false;
};

} // namespace hl
