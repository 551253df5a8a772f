/*
 * Keeps a chosen index into the options and, while open, builds a temporary tree of UI objects
 * under the canvas to pick another. A click toggles show() and hide(); an item's click goes
 * through setValue(), then hide(). The two refs to the blocker and the list are the whole open
 * state, so closing means destroying both objects and clearing the refs.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace hl::ui {

// The index is clamped, so 7 with three options becomes 2, and the callback receives the clamped
// value. It runs last, when value() and the caption already agree with it.
void Dropdown::setValue(int v, bool notify) {
    if (options.empty())
        v = 0;
    else
        v = std::clamp(v, 0, int(options.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    refreshCaption();
    if (changed && notify && onValueChanged) onValueChanged(v);
}

void Dropdown::refreshCaption() {
    Text* t = captionText.get();
    if (!t) return;
    if (value_ >= 0 && value_ < int(options.size())) {
        // Runs every frame from lateUpdate(), which picks up direct edits to the options;
        // comparing first avoids copying an unchanged string.
        if (t->text != options[size_t(value_)]) t->text = options[size_t(value_)];
    } else if (!t->text.empty()) {
        t->text.clear();
    }
}

void Dropdown::onPointerClick(PointerEvent&) {
    if (!interactable || !isActiveAndEnabled()) return;
    detail::playClickSound();
    if (isExpanded())
        hide();
    else
        show();
}

// The list hangs under the canvas, not under this object, so it would stay on screen if it were
// not closed here.
void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

void Dropdown::show() {
    if (isExpanded() || options.empty()) return;
    auto* self = getComponent<RectTransform>();
    Canvas* canvas = self ? self->canvas() : nullptr;
    if (!canvas) {
        Log::warning("ui: dropdown %s is not under a canvas", name().c_str());
        return;
    }
    Scene& sc = scene();
    auto* canvasRt = canvas->getComponent<RectTransform>();
    Transform* root = &canvas->transform();

    // A full-canvas blocker under the list: a press outside closes it.
    RectTransform& blocker = createUiObject(sc, "Blocker", root);
    blocker.stretchToParent();
    auto& shade = blocker.gameObject().addComponent<Image>();
    shade.color = {0, 0, 0, 0};
    auto& close = blocker.gameObject().addComponent<Button>();
    close.normalColor = close.pressedColor = {1, 1, 1, 1};
    close.onClick = [this] { hide(); };

    // The list, under the dropdown if it fits, else above it.
    float h = itemHeight > 0 ? itemHeight : self->rect().size.y;
    glm::vec2 corners[4];
    self->screenCorners(corners);
    Affine2 cm = canvasRt->localToScreen();
    glm::vec2 bottomLeft, topLeft;
    // Screen corners go back through the canvas transform because the list is placed in canvas
    // units, not pixels.
    cm.inverseApply(corners[0], bottomLeft);
    cm.inverseApply(corners[3], topLeft);
    Rect cr = canvasRt->rect();
    float listH = h * float(options.size());
    // With the canvas bottom at -540 and the dropdown's at -300, five rows of 60 would reach -600,
    // so the list opens upwards from the top edge.
    bool below = bottomLeft.y - listH >= cr.min.y;
    RectTransform& list = createUiObject(sc, "Dropdown List", root);
    list.pivot = below ? glm::vec2(0, 1) : glm::vec2(0, 0);
    list.anchoredPosition = below ? bottomLeft : topLeft;
    list.sizeDelta = {self->rect().size.x, listH};
    list.gameObject().addComponent<Image>().color = listColor;
    list.getComponent<Image>()->sprite = "panel";
    list.getComponent<Image>()->type = Image::Type::Sliced;
    list.getComponent<Image>()->pixelsPerUnitMultiplier = 2;

    for (size_t i = 0; i < options.size(); i++) {
        RectTransform& item = createUiObject(sc, "Item " + std::to_string(i), &list.transform());
        item.anchorMin = {0, 1};
        item.anchorMax = {1, 1};
        item.pivot = {0.5f, 1};
        item.sizeDelta = {-8, h - 4};
        // Rows repeat every h, with buttons 4 shorter: at h = 60, item 1 spans -62 to -118 and
        // item 2 starts at -122.
        item.anchoredPosition = {0, -float(i) * h - 2};
        auto& bg = item.gameObject().addComponent<Image>();
        bg.color = int(i) == value_ ? selectedColor : itemColor;
        auto& b = item.gameObject().addComponent<Button>();
        int index = int(i);
        // The index is captured by value because each row needs its own. hide() comes last since
        // it destroys the object holding this closure.
        b.onClick = [this, index] {
            setValue(index);
            hide();
        };
        RectTransform& label = createUiObject(sc, "Item Label", &item.transform());
        label.stretchToParent(12);
        auto& t = label.gameObject().addComponent<Text>();
        t.text = options[i];
        t.fontSize = fontSize;
        t.color = textColor;
        t.alignment = TextAnchor::MiddleLeft;
        t.wrap = false;
    }
    blocker_ = Ref<GameObject>(blocker.gameObject());
    list_ = Ref<GameObject>(list.gameObject());
}

// Harmless when already closed: an empty ref is skipped, so disabling and then destroying the
// dropdown may both call it.
void Dropdown::hide() {
    if (auto* l = list_.get()) l->scene().destroy(*l);
    if (auto* b = blocker_.get()) b->scene().destroy(*b);
    list_ = nullptr;
    blocker_ = nullptr;
}

} // namespace hl::ui
