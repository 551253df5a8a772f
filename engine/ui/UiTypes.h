#pragma once
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

namespace hl::ui {

// Nine placements inside a rectangle: text alignment and layout child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left/bottom, 0.5 centre, 1 right/top.
inline glm::vec2 anchorFraction(TextAnchor a) {
    int i = int(a);
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

// An axis-aligned rectangle: position of the bottom-left corner and size.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

// The screen placement of a rect transform: local canvas units to screen pixels.
struct Affine2 {
    glm::vec2 x{1, 0};
    glm::vec2 y{0, 1};
    glm::vec2 t{0, 0};
    glm::vec2 apply(glm::vec2 p) const { return x * p.x + y * p.y + t; }
    glm::vec2 applyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
    Affine2 operator*(const Affine2& o) const { return {applyVector(o.x), applyVector(o.y), apply(o.t)}; }
    // Local point under a screen point; false when the placement is degenerate (scale 0).
    bool inverseApply(glm::vec2 p, glm::vec2& out) const {
        float det = x.x * y.y - y.x * x.y;
        if (std::abs(det) < 1e-12f) return false;
        glm::vec2 d = p - t;
        out = {(d.x * y.y - d.y * y.x) / det, (x.x * d.y - x.y * d.x) / det};
        return true;
    }
    float scaleX() const { return glm::length(x); }
    float scaleY() const { return glm::length(y); }
};

// Colours from the art sheet's hex codes: hex(0x120C24, 0.85f).
inline glm::vec4 hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f,
            alpha};
}

} // namespace hl::ui
