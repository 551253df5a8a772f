/*
 * Turns a local-space rectangle into four screen-space corners with matching atlas uvs and appends
 * it to the frame's draw list.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

#include "engine/ui/RectTransform.h"

namespace hl::ui {

void DrawContext::quad(TextureId tex, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1,
                       const glm::vec4& color) const {
    glm::vec2 p[4] = {toScreen.apply(lo), toScreen.apply({hi.x, lo.y}), toScreen.apply(hi),
                      toScreen.apply({lo.x, hi.y})};
    // Listed counter-clockwise from bottom-left like p; v grows downwards, so the bottom corners
    // take uv1.y.
    glm::vec2 uv[4] = {{uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}, uv0};
    list->addQuad(tex, p, uv, color, clip);
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

} // namespace hl::ui
