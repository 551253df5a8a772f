#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

namespace ui {
class RectTransform;
class ScrollRect;
} // namespace ui

// The scroll list of level buttons: scrolls to a button so that it is in view.
class LevelList : public Component {
public:
    // Authored.
    Ref<ui::ScrollRect> scrollRect;
    Ref<ui::RectTransform> contentPanel;
    std::vector<Ref<ui::RectTransform>> levelButtonRectTransforms;

    // Centres button `index` (0-based) in the list's view, kept inside the content's ends.
    void SnapTo(int index);
};

} // namespace hl
