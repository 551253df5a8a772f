/*
 * Lines up a rect's child rects in a row or column. fitToContent resizes the group's own rect
 * along its axis to hold the children, and arrange writes anchors, size and position into each
 * child. Both rebuild the shared child list first, and arrange reads the group's current size, so
 * fitting has to come before arranging to count.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hl::ui {

// Inactive children and those without a RectTransform get no slot and no spacing.
void LayoutGroup::collect() {
    children_.clear();
    for (auto* t : transform().children())
        if (t->gameObject().activeSelf())
            if (auto* rt = t->gameObject().getComponent<RectTransform>()) children_.push_back(rt);
}

float LayoutGroup::childSize(RectTransform& c, int axis) const { return c.rect().size[axis]; }

// The size across the axis is kept; with no children the rect shrinks to its padding.
void LayoutGroup::fitToContent() {
    if (!fitContent) return;
    auto* self = getComponent<RectTransform>();
    if (!self) return;
    collect();
    float total = 0;
    for (size_t i = 0; i < children_.size(); i++)
        total += childSize(*children_[i], axis_) + (i ? spacing : 0);
    total += axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    glm::vec2 size = self->rect().size;
    size[axis_] = total;
    self->setSize(size);
}

void LayoutGroup::arrange() {
    auto* self = getComponent<RectTransform>();
    if (!self) return;
    collect();
    if (children_.empty()) return;
    Rect r = self->rect();
    glm::vec2 inner{r.size.x - padding.left - padding.right, r.size.y - padding.top - padding.bottom};
    glm::vec2 f = anchorFraction(childAlignment);
    const int main = axis_, cross = 1 - axis_;
    const bool controlMain = main == 0 ? controlChildWidth : controlChildHeight;
    const bool controlCross = cross == 0 ? controlChildWidth : controlChildHeight;
    const float n = float(children_.size());
    // Three children in an inner width of 320 with spacing 10 get (320 - 20) / 3 = 100 each. The
    // empty check above keeps n from being zero.
    const float shared = (inner[main] - spacing * (n - 1)) / n;

    float total = 0;
    for (size_t i = 0; i < children_.size(); i++)
        total += (controlMain ? shared : childSize(*children_[i], main)) + (i ? spacing : 0);

    // Rows run left to right, columns top to bottom; the block sits by the alignment.
    float cursor = main == 0 ? r.min.x + padding.left + (inner.x - total) * f.x
                             : r.max().y - padding.top - (inner.y - total) * (1 - f.y);
    for (RectTransform* c : children_) {
        glm::vec2 size{controlMain ? shared : childSize(*c, main),
                       controlCross ? inner[cross] : childSize(*c, cross)};
        // size was built as (along, across), which for a column is (height, width).
        if (main == 1) std::swap(size.x, size.y);
        glm::vec2 mn;
        if (main == 0) {
            mn.x = cursor;
            cursor += size.x + spacing;
            mn.y = r.min.y + padding.bottom + (inner.y - size.y) * f.y;
        } else {
            mn.y = cursor - size.y;
            cursor -= size.y + spacing;
            mn.x = r.min.x + padding.left + (inner.x - size.x) * f.x;
        }
        c->anchorMin = c->anchorMax = {0, 1};
        c->sizeDelta = size;
        // Measured from the parent's top-left corner to the child's pivot. In a 100x200 parent
        // with min (0, 0), a 40x30 child at mn (10, 160) with a centred pivot gets (30, -25).
        c->anchoredPosition = mn + c->pivot * size - glm::vec2(r.min.x, r.max().y);
    }
}

} // namespace hl::ui
