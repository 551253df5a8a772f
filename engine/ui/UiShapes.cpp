// Interface shapes: panels and buttons for nine-slicing, discs, a soft glow, a white square.
#include "engine/ui/Sdf.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiTypes.h"

#include <cmath>

namespace hl::ui {
namespace {

// A rounded rectangle filling a w x h sprite, optionally only its edge.
// A gradient runs across the middle only, so a nine-sliced stretch keeps it even.
SpriteAtlas::Painter rounded(float w, float h, float radius, float edgeWidth, glm::vec4 left, glm::vec4 right,
                             float border = 0) {
    return [=](glm::vec2 p) {
        float d = sdf::box(p, {w * 0.5f, h * 0.5f}, {w * 0.5f - 1, h * 0.5f - 1}, radius);
        if (edgeWidth > 0) d = std::max(d, -(d + edgeWidth));
        float t = w > 2 * border ? (p.x - border) / (w - 2 * border) : p.x / w;
        glm::vec4 c = left + (right - left) * std::clamp(t, 0.0f, 1.0f);
        c.a *= sdf::coverage(d);
        return c;
    };
}

} // namespace

void addInterfaceShapes(SpriteAtlas& atlas) {
    const glm::vec4 white{1, 1, 1, 1};
    atlas.add("white", 8, 8, glm::vec4(0), [](glm::vec2) { return glm::vec4(1); });
    // Panels: 32 px corners, the nine-slice borders just past them.
    atlas.add("panel", 96, 96, glm::vec4(36), rounded(96, 96, 32, 0, white, white));
    atlas.add("panelEdge", 96, 96, glm::vec4(36), rounded(96, 96, 32, 3, white, white));
    // Buttons: 24 px corners; the primary fill is the magenta-to-orange gradient of the art sheet.
    atlas.add("button", 80, 80, glm::vec4(28), rounded(80, 80, 24, 0, white, white));
    atlas.add("buttonEdge", 80, 80, glm::vec4(28), rounded(80, 80, 24, 4, white, white));
    atlas.add("buttonPrimary", 80, 80, glm::vec4(28),
              rounded(80, 80, 24, 0, hex(0xFF2BD6), hex(0xFF8A1F), 28));
    // Disabled: a flat grey that no colour of the sheet uses.
    atlas.add("buttonDisabled", 80, 80, glm::vec4(28), rounded(80, 80, 24, 0, hex(0x55525F), hex(0x47444F), 28));
    // A pill for bars and tags.
    atlas.add("pill", 64, 32, glm::vec4(16, 16, 16, 16), rounded(64, 32, 15, 0, white, white));
    atlas.add("circle", 128, 128, glm::vec4(0), [](glm::vec2 p) {
        return glm::vec4(1, 1, 1, sdf::coverage(sdf::circle(p, {64, 64}, 63)));
    });
    atlas.add("ring", 128, 128, glm::vec4(0), [](glm::vec2 p) {
        return glm::vec4(1, 1, 1, sdf::coverage(sdf::ring(p, {64, 64}, 60, 3)));
    });
    // A ring broken into six dashes, so a turning ring is seen to turn.
    atlas.add("ringDashed", 128, 128, glm::vec4(0), [](glm::vec2 p) {
        constexpr float kRadius = 58, kDashes = 6, kTwoPi = 6.2831853f;
        const glm::vec2 d = p - glm::vec2(64);
        const float turn = std::fmod(std::atan2(d.y, d.x) + kTwoPi, kTwoPi / kDashes) / (kTwoPi / kDashes);
        const float gap = (std::fabs(turn - 0.5f) - 0.32f) * (kTwoPi / kDashes) * kRadius; // px along the arc
        return glm::vec4(1, 1, 1, sdf::coverage(sdf::ring(p, {64, 64}, kRadius, 4.5f)) * sdf::coverage(gap));
    });
    atlas.add("glow", 128, 128, glm::vec4(0), [](glm::vec2 p) {
        float r = glm::length(p - glm::vec2(64)) / 64.0f;
        float a = r >= 1 ? 0 : std::exp(-r * r * 4.0f) * (1 - r);
        return glm::vec4(1, 1, 1, a);
    });
    // Fades for screen-edge warnings and dimmers: opaque at the bottom, clear at the top.
    atlas.add("fade", 8, 64, glm::vec4(0), [](glm::vec2 p) { return glm::vec4(1, 1, 1, 1 - p.y / 64.0f); });
}

} // namespace hl::ui
