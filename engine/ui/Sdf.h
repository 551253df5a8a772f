#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <initializer_list>

// Signed distances of simple shapes (negative inside) for painting interface sprites with smooth
// edges. Shapes are written in a unit square from -1 to 1, y up.
namespace hl::ui::sdf {

inline float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

inline float box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0) {
    glm::vec2 d = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// A capsule: the segment a-b thickened by r.
inline float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// A stroked open polyline.
inline float polyline(glm::vec2 p, std::initializer_list<glm::vec2> pts, float r) {
    float d = 1e9f;
    const glm::vec2* prev = nullptr;
    for (auto& q : pts) {
        if (prev) d = std::min(d, segment(p, *prev, q, r));
        prev = &q;
    }
    return d;
}

// Any simple polygon.
inline float polygon(glm::vec2 p, std::initializer_list<glm::vec2> pts) {
    const glm::vec2* v = pts.begin();
    size_t n = pts.size();
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, i++) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

inline float ring(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
    return std::abs(glm::length(p - c) - r) - halfWidth;
}

inline float unite(float a, float b) { return std::min(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float intersect(float a, float b) { return std::max(a, b); }
inline float stroke(float d, float halfWidth) { return std::abs(d) - halfWidth; }
inline float smoothUnite(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

// Rotates p by degrees counter-clockwise about c.
inline glm::vec2 rotate(glm::vec2 p, float degrees, glm::vec2 c = {0, 0}) {
    float r = glm::radians(degrees), cs = std::cos(r), sn = std::sin(r);
    glm::vec2 d = p - c;
    return c + glm::vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
}

// Coverage of a pixel from a distance in pixels: one pixel of smooth edge.
inline float coverage(float distancePx) { return std::clamp(0.5f - distancePx, 0.0f, 1.0f); }

} // namespace hl::ui::sdf
