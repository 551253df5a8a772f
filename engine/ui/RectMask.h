#pragma once
#include "engine/core/Component.h"

namespace hl::ui {

// Clips the children of its object to its rect (the screen box around it), for drawing and for
// pointer hits. Scroll views put one on their viewport.
class RectMask : public Component {};

// Fades a subtree and can take it out of pointer routing (pop-ups while they animate).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
};

} // namespace hl::ui
