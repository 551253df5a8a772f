/*
 * Makes the building blocks of the menus as scene objects with UI components on them. rect()
 * creates and places an object, image() and text() put a graphic on it, and glassPanel() and
 * button() combine those into larger pieces whose root is the background image. Images ignore
 * presses until a caller turns raycastTarget on, as the two combined pieces do for their
 * backgrounds. Each function returns a reference to what it made, so callers can adjust the
 * defaults afterwards.
 */
#include "game/MenuWidgets.h"

#include "engine/core/Scene.h"

namespace hl::menu {

ui::RectTransform& rect(Scene& scene, const std::string& name, Transform& parent, const Place& p) {
    ui::RectTransform& r = ui::createUiObject(scene, name, &parent);
    // One point serves as both anchors and pivot, so the offset runs from a point of the parent to
    // the same point of the rect: with {1, 0.5} and x = -14 the right edge lies 14 units inside
    // the parent's.
    r.anchorMin = r.anchorMax = r.pivot = p.anchor;
    r.anchoredPosition = p.pos;
    r.sizeDelta = p.size;
    return r;
}

ui::RectTransform& fullScreen(Scene& scene, const std::string& name, Transform& parent) {
    ui::RectTransform& r = ui::createUiObject(scene, name, &parent);
    r.stretchToParent();
    return r;
}

ui::Image& image(Scene& scene, const std::string& name, Transform& parent, const Place& p,
                 const std::string& sprite, glm::vec4 color, bool sliced) {
    ui::RectTransform& r = rect(scene, name, parent, p);
    auto& img = r.gameObject().addComponent<ui::Image>();
    img.sprite = sprite;
    img.color = color;
    img.type = sliced ? ui::Image::Type::Sliced : ui::Image::Type::Simple;
    // A sliced sprite is meant to fill its rect, while a simple one, such as an icon, keeps its
    // proportions.
    img.preserveAspect = !sliced;
    img.raycastTarget = false;
    return img;
}

ui::Text& text(Scene& scene, const std::string& name, Transform& parent, const Place& p, const std::string& s,
               float size, bool bold, glm::vec4 color, ui::TextAnchor align) {
    ui::RectTransform& r = rect(scene, name, parent, p);
    auto& t = r.gameObject().addComponent<ui::Text>();
    t.text = s;
    t.fontSize = size;
    t.bold = bold;
    t.color = color;
    t.alignment = align;
    t.wrap = true;
    t.effect = ui::Text::Effect::Shadow;
    t.effectColor = {0, 0, 0, 0.45f};
    return t;
}

ui::Image& glassPanel(Scene& scene, const std::string& name, Transform& parent, const Place& p,
                      glm::vec4 edge) {
    ui::Image& body = image(scene, name, parent, p, "panel", look::glass, true);
    body.raycastTarget = true; // presses on the panel do not fall through to what is behind
    ui::Image& rim = image(scene, "Edge", body.transform(), {}, "panelEdge", edge, true);
    rim.rectTransform()->stretchToParent();
    return body;
}

ui::Button& button(Scene& scene, const std::string& name, Transform& parent, const Place& p,
                   const ButtonLook& lk, std::function<void()> onClick) {
    ui::Image& bg = image(scene, name, parent, p, lk.sprite, lk.color, true);
    bg.raycastTarget = true;
    if (lk.outline) {
        ui::Image& rim = image(scene, "Edge", bg.transform(), {}, "buttonEdge", look::cyan, true);
        rim.rectTransform()->stretchToParent();
    }
    // For example, a height of 110 gives 68.2, while 190 would give 117.8 and is held to 96.
    float iconSize = std::min(p.size.y * 0.62f, 96.0f);
    float textLeft = 0;
    if (!lk.icon.empty()) {
        bool iconOnly = lk.label.empty();
        Place ip{iconOnly ? glm::vec2(0.5f, 0.5f) : glm::vec2(0, 0.5f),
                 iconOnly ? glm::vec2(0, 0) : glm::vec2(p.size.y * 0.22f, 0),
                 {iconSize, iconSize}};
        image(scene, "Icon", bg.transform(), ip, lk.icon, lk.labelColor);
        textLeft = iconOnly ? 0 : p.size.y * 0.22f + iconSize;
    }
    if (!lk.label.empty()) {
        ui::Text& t = text(scene, "Label", bg.transform(), {}, lk.label, lk.fontSize, true, lk.labelColor);
        t.rectTransform()->stretchToParent();
        // The label is centred in the space right of the icon. On a 380 by 190 button the icon
        // ends at 41.8 + 96 = 137.8; a shift of 68.9 and a width of 202.2 put the label from 157.8
        // to 360, 20 units clear on either side.
        t.rectTransform()->anchoredPosition.x = textLeft * 0.5f;
        t.rectTransform()->sizeDelta.x = -textLeft - 40; // clear of the edge on both sides
        t.wrap = false;
        t.bestFit = true;
        t.maxSize = lk.fontSize;
        t.minSize = 18;
    }
    auto& b = bg.gameObject().addComponent<ui::Button>();
    b.targetGraphic.reset(&bg);
    if (lk.sprite == "buttonPrimary") {
        b.disabledSprite = "buttonDisabled";
        b.disabledColor = {1, 1, 1, 0.85f};
    }
    b.onClick = std::move(onClick);
    return b;
}

} // namespace hl::menu
