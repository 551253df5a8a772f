/*
 * Scrolls a horizontal list so that a given button sits mid-view, or as near as the content's ends
 * allow.
 */
#include "ui/LevelList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace hl {

void LevelList::SnapTo(int index) {
    ui::RectTransform* content = contentPanel.get();
    ui::ScrollRect* scroll = scrollRect.get();
    if (!content || !scroll) return;
    // A bad index or an empty slot is logged and leaves the scroll position as it was.
    if (index < 0 || index >= int(levelButtonRectTransforms.size()) || !levelButtonRectTransforms[size_t(index)]) {
        Log::error("LevelList: no level button %d", index);
        return;
    }
    ui::RectTransform* view = scroll->viewport ? scroll->viewport.get() : scroll->gameObject().getComponent<ui::RectTransform>();
    if (!view) return;
    // The content is anchored at the view's left edge; the buttons are placed along it.
    const ui::RectTransform& button = *levelButtonRectTransforms[size_t(index)];
    const float viewWidth = view->rect().size.x;
    const float contentWidth = content->rect().size.x;
    // Shifts from the button's pivot to its middle: a pivot of 0 adds half the width, 0.5 adds
    // nothing.
    const float centre = button.anchoredPosition.x + button.rect().size.x * (0.5f - button.pivot.x);
    // Content narrower than the view gives 0 here, which pins it to the left edge and keeps the
    // clamp's bounds in order.
    const float lowest = std::min(0.0f, viewWidth - contentWidth);
    // With a view of 800 and content of 2000, a centre at 1000 gives -600, while one at 100 would
    // give 300 and is held at 0.
    content->anchoredPosition.x = std::clamp(viewWidth * 0.5f - centre, lowest, 0.0f);
    scroll->stopMovement();
}

} // namespace hl
