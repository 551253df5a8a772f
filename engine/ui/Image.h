#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace hl::ui {

struct Sprite;

// A sprite of the atlas (or a plain rectangle when no sprite is named) stretched over its rect,
// nine-sliced, or partly filled for bars and radial timers.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite; // atlas name; empty draws the rect in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1; // nine-slice borders are divided by it

    // Sizes the rect to the sprite's pixels.
    void setNativeSize();
    void populate(const DrawContext& ctx) override;

private:
    const Sprite* resolve(const SpriteAtlas* atlas);
    void drawSliced(const DrawContext& ctx, const Sprite& s, glm::vec2 lo, glm::vec2 hi, const glm::vec4& c);
    void drawFilled(const DrawContext& ctx, TextureId tex, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 lo,
                    glm::vec2 hi, const glm::vec4& c);
    void drawRadial(const DrawContext& ctx, TextureId tex, glm::vec2 uv0, glm::vec2 uv1, glm::vec2 lo,
                    glm::vec2 hi, const glm::vec4& c, float amount);

    const Sprite* cached_ = nullptr;
    const SpriteAtlas* cachedAtlas_ = nullptr;
    std::string cachedName_;
};

} // namespace hl::ui
