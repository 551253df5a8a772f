#pragma once
#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UiTypes.h"

namespace hl::ui {

class Font;
class SpriteAtlas;
class RectTransform;

// What a graphic needs to add its triangles to the frame's draw list.
struct DrawContext {
    DrawList2D* list = nullptr;
    Affine2 toScreen;        // local canvas units to screen pixels
    Rect rect;               // the graphic's rect in local units
    glm::ivec4 clip{0};      // screen clip, w == 0 none
    float alpha = 1;         // multiplied into every colour
    float pixelsPerUnit = 1; // screen pixels per canvas unit (canvas scale times local scale)
    const Font* font = nullptr;
    const SpriteAtlas* sprites = nullptr;
    TextureId fontTexture = 0;
    TextureId spriteTexture = 0;

    // A quad of the local rect corners lo..hi with uvs (uv0 top-left, uv1 bottom-right).
    void quad(TextureId tex, glm::vec2 lo, glm::vec2 hi, glm::vec2 uv0, glm::vec2 uv1,
              const glm::vec4& color) const;
};

// Something drawn in the UI: the base of Image and Text. Also what pointer raycasts hit.
class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
    // A second colour multiplier set by buttons and other selectables (pressed, disabled).
    glm::vec4 tint{1, 1, 1, 1};

    glm::vec4 drawColor(float alpha) const {
        glm::vec4 c = color * tint;
        c.a *= alpha;
        return c;
    }
    RectTransform* rectTransform() const;
    virtual void populate(const DrawContext& ctx) = 0;
};

} // namespace hl::ui
