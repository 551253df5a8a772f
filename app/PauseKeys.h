#pragma once
#include "engine/core/Ref.h"

namespace hl {

class UIManager;

// Escape on the keyboard and Start on a game controller pause a run and resume it from the pause
// panel, as the pause panel's buttons do. Asked once a frame, after the input is read.
class PauseKeys {
public:
    Ref<UIManager> ui; // given once the scene is built
    void update();

private:
    bool startHeld_ = false;
};

} // namespace hl
