#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace hl::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object in a row or a column, in sibling order, each at its own
// size; the UI's layout pass runs it every frame. Children are anchored to the top-left corner.
class LayoutGroup : public Component {
public:
    float spacing = 0;
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Across the row or column: stretch children to the inner size. Along it: share it equally.
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    // Resize this rect along the row or column to hold the children (a scroll view's content).
    bool fitContent = false;

    void fitToContent();
    void arrange();

protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}

private:
    void collect();
    float childSize(RectTransform& c, int axis) const;
    int axis_; // 0 row, 1 column
    std::vector<RectTransform*> children_;
};

class HorizontalLayout : public LayoutGroup {
public:
    HorizontalLayout() : LayoutGroup(0) {}
};

class VerticalLayout : public LayoutGroup {
public:
    VerticalLayout() : LayoutGroup(1) {}
};

} // namespace hl::ui
