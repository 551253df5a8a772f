#pragma once
#include <glm/glm.hpp>

namespace hl {

// An axis-aligned box in world or mesh space, as a centre and half-extents.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0}; // half the size on each axis

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
    static Bounds fromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, hi - lo}; }

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    void encapsulate(const glm::vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void encapsulate(const Bounds& b) {
        *this = fromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
    }
    bool contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool intersects(const Bounds& b) const {
        glm::vec3 d = glm::abs(b.center - center);
        glm::vec3 e = extents + b.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // The box that encloses this one after an affine transform (rotation, scale, translation).
    Bounds transformed(const glm::mat4& m) const {
        Bounds out;
        out.center = glm::vec3(m * glm::vec4(center, 1));
        glm::mat3 a(m);
        for (int r = 0; r < 3; r++)
            out.extents[r] =
                std::abs(a[0][r]) * extents.x + std::abs(a[1][r]) * extents.y + std::abs(a[2][r]) * extents.z;
        return out;
    }
};

} // namespace hl
