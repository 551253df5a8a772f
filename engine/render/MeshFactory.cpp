/*
 * Builds primitive shapes as triangle lists and hands them out as registry handles. The make
 * functions work out corners, normals and uvs and pass them, with a rough outward direction, to
 * small helpers that fix the winding and append to the mesh. Triangles share no vertices, so
 * neighbouring faces can carry different normals or uvs at the same point. The handle functions
 * register a shape made with default arguments and keep its handle.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hl {

namespace {

using V = MeshData::Vertex;

// Adds a triangle, wound counter-clockwise around `outward` whatever order the corners came in.
void add_tri(MeshData& m, V a, V b, V c, const glm::vec3& outward) {
    // The cross product is the normal implied by the corner order; when it faces away from
    // `outward`, swapping two corners reverses it. `outward` needs neither unit length nor
    // accuracy, just the right side of the triangle.
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), outward) < 0) std::swap(b, c);
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back(a);
    m.vertices.push_back(b);
    m.vertices.push_back(c);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Corners must run in order around the edge, in either direction, because the split follows the
// a-c diagonal.
void add_quad(MeshData& m, V a, V b, V c, V d, const glm::vec3& outward) {
    add_tri(m, a, b, c, outward);
    add_tri(m, a, c, d, outward);
}

// A flat-shaded quad whose normal comes from its corners.
void add_flat_quad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                   const glm::vec3& outward) {
    // Crossing the diagonals still gives a normal when two neighbouring corners coincide. A quad
    // with no area falls back to `outward` as passed in.
    glm::vec3 n = glm::cross(c - a, d - b);
    if (glm::dot(n, outward) < 0) n = -n;
    float len = glm::length(n);
    n = len > 1e-9f ? n / len : outward;
    add_quad(m, {a, n, {0, 0}}, {b, n, {1, 0}}, {c, n, {1, 1}}, {d, n, {0, 1}}, outward);
}

struct Face {
    glm::vec3 n, u, v; // u x v = n
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

} // namespace

MeshData MeshFactory::makeBox(const glm::vec3& size) {
    MeshData m;
    glm::vec3 h = size * 0.5f;
    for (auto& f : kFaces) {
        // Each axis vector is scaled to its own half extent: for size (2, 4, 6) the +x face has
        // its first corner at (1, -2, -3).
        glm::vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        add_quad(m, {c - u - v, f.n, {0, 0}}, {c + u - v, f.n, {1, 0}}, {c + u + v, f.n, {1, 1}},
                 {c - u + v, f.n, {0, 1}}, f.n);
    }
    return m;
}

MeshData MeshFactory::makeBevelledBox(const glm::vec3& size, float bevel) {
    // Each face is cut into 3x3 cells at the bevel lines; points outside the inner box are pulled
    // onto a rounding of radius `b`, which with one cell per edge gives flat chamfers.
    MeshData m;
    glm::vec3 h = size * 0.5f;
    // The 0.49 cap keeps `inner` above zero on the shortest side, whose half is 0.5 of it. A unit
    // box with bevel 0.15 gets b = 0.15 and inner = 0.35.
    float b = std::clamp(bevel, 0.0f, 0.49f) * std::min({size.x, size.y, size.z});
    glm::vec3 inner = h - glm::vec3(b);
    auto project = [&](glm::vec3 p) {
        // The nearest point of the inner box is the rounding's centre, and the offset from it is
        // rescaled to length b. In the unit box (0.5, 0.35, 0.35) stays put, while the corner
        // (0.5, 0.5, 0.5) moves in to about 0.437 on each axis. A zero offset returns p, which
        // avoids dividing by zero.
        glm::vec3 q = glm::clamp(p, -inner, inner);
        glm::vec3 d = p - q;
        float len = glm::length(d);
        return len > 1e-9f ? q + d / len * b : p;
    };
    for (auto& f : kFaces) {
        float hu = glm::dot(glm::abs(f.u), h), hv = glm::dot(glm::abs(f.v), h);
        float us[4] = {-hu, -hu + b, hu - b, hu}, vs[4] = {-hv, -hv + b, hv - b, hv};
        glm::vec3 c = f.n * glm::dot(glm::abs(f.n), h);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                auto at = [&](int a, int bb) { return project(c + f.u * us[a] + f.v * vs[bb]); };
                glm::vec3 p0 = at(i, j), p1 = at(i + 1, j), p2 = at(i + 1, j + 1), p3 = at(i, j + 1);
                if (glm::length(glm::cross(p2 - p0, p3 - p1)) < 1e-12f) continue; // collapsed cell (b = 0)
                add_flat_quad(m, p0, p1, p2, p3, f.n);
            }
    }
    return m;
}

MeshData MeshFactory::makeCylinder(int sides) {
    MeshData m;
    // With two sides, n0 + n1 below would cancel out and give no outward direction.
    sides = std::max(sides, 3);
    glm::vec3 up(0, 1, 0);
    for (int i = 0; i < sides; i++) {
        float a0 = glm::two_pi<float>() * float(i) / float(sides);
        float a1 = glm::two_pi<float>() * float(i + 1) / float(sides);
        glm::vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        glm::vec3 b0 = n0 * 0.5f - up * 0.5f, b1 = n1 * 0.5f - up * 0.5f;
        float u0 = float(i) / float(sides), u1 = float(i + 1) / float(sides);
        // Neighbouring sides use the same radial normals, so the wall shades as round; the caps
        // below have their own vertical normals, which keeps the rim sharp.
        add_quad(m, {b0, n0, {u0, 0}}, {b1, n1, {u1, 0}}, {b1 + up, n1, {u1, 1}}, {b0 + up, n0, {u0, 1}},
                 n0 + n1);
        add_tri(m, {up * 0.5f, up, {0.5f, 0.5f}}, {b0 + up, up, {0, 0}}, {b1 + up, up, {1, 0}}, up);
        add_tri(m, {-up * 0.5f, -up, {0.5f, 0.5f}}, {b0, -up, {0, 0}}, {b1, -up, {1, 0}}, -up);
    }
    return m;
}

MeshData MeshFactory::makeCone(int sides) {
    MeshData m;
    sides = std::max(sides, 3);
    glm::vec3 tip(0, 0.5f, 0), base(0, -0.5f, 0);
    for (int i = 0; i < sides; i++) {
        float a0 = glm::two_pi<float>() * float(i) / float(sides);
        float a1 = glm::two_pi<float>() * float(i + 1) / float(sides);
        glm::vec3 r0(std::cos(a0), 0, std::sin(a0)), r1(std::cos(a1), 0, std::sin(a1));
        // The side's normal leans up by the slope: radius 0.5 over height 1.
        glm::vec3 n0 = glm::normalize(r0 + glm::vec3(0, 0.5f, 0)),
                  n1 = glm::normalize(r1 + glm::vec3(0, 0.5f, 0));
        // The tip has no single normal, so each side uses the average of its two base normals
        // there.
        glm::vec3 nt = glm::normalize(n0 + n1);
        add_tri(m, {tip, nt, {0.5f, 1}}, {base + r0 * 0.5f, n0, {0, 0}}, {base + r1 * 0.5f, n1, {1, 0}}, nt);
        add_tri(m, {base, {0, -1, 0}, {0.5f, 0.5f}}, {base + r0 * 0.5f, {0, -1, 0}, {0, 0}},
                {base + r1 * 0.5f, {0, -1, 0}, {1, 0}}, {0, -1, 0});
    }
    return m;
}

MeshData MeshFactory::makeSphere(int rings, int sides) {
    MeshData m;
    rings = std::max(rings, 2);
    sides = std::max(sides, 3);
    auto point = [&](int ring, int side) {
        float polar = glm::pi<float>() * float(ring) / float(rings);
        float az = glm::two_pi<float>() * float(side) / float(sides);
        glm::vec3 n(std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az));
        // Ring 0 is the +y pole, with v = 1. The last side lands back on side 0 but keeps u = 1,
        // so the final column does not run the texture backwards.
        return V{n * 0.5f, n, {float(side) / float(sides), 1 - float(ring) / float(rings)}};
    };
    for (int r = 0; r < rings; r++)
        for (int s = 0; s < sides; s++) {
            V a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            glm::vec3 out = a.normal + b.normal + c.normal + d.normal;
            // Cells at the poles have three distinct corners (in the last ring c and d meet), so
            // one triangle covers them and none with zero area is added.
            if (r == 0)
                add_tri(m, a, c, d, out); // the pole: a and b are the same point
            else if (r == rings - 1)
                add_tri(m, a, b, c, out);
            else
                add_quad(m, a, b, c, d, out);
        }
    return m;
}

MeshData MeshFactory::makePlane() {
    MeshData m;
    glm::vec3 n(0, 1, 0);
    add_quad(m, {{-0.5f, 0, -0.5f}, n, {0, 0}}, {{0.5f, 0, -0.5f}, n, {1, 0}}, {{0.5f, 0, 0.5f}, n, {1, 1}},
             {{-0.5f, 0, 0.5f}, n, {0, 1}}, n);
    return m;
}

MeshData MeshFactory::makeQuad() {
    MeshData m;
    glm::vec3 n(0, 0, -1);
    // As listed, these corners wind around +z, so add_tri swaps them to match n.
    add_quad(m, {{-0.5f, -0.5f, 0}, n, {0, 0}}, {{0.5f, -0.5f, 0}, n, {1, 0}}, {{0.5f, 0.5f, 0}, n, {1, 1}},
             {{-0.5f, 0.5f, 0}, n, {0, 1}}, n);
    return m;
}

MeshData MeshFactory::makeWedge() {
    MeshData m;
    const float h = 0.5f;
    glm::vec3 bl(-h, -h, -h), br(h, -h, -h), fl(-h, -h, h), fr(h, -h, h), tl(-h, h, -h), tr(h, h, -h);
    add_flat_quad(m, bl, br, fr, fl, {0, -1, 0});         // bottom
    add_flat_quad(m, bl, br, tr, tl, {0, 0, -1});         // back
    // (0, 1, 1) only tells which side is out; the corners give the unit normal, about (0, 0.707,
    // 0.707).
    add_flat_quad(m, tl, tr, fr, fl, glm::vec3(0, 1, 1)); // slope
    add_tri(m, {bl, {-1, 0, 0}, {0, 0}}, {fl, {-1, 0, 0}, {1, 0}}, {tl, {-1, 0, 0}, {0, 1}}, {-1, 0, 0});
    add_tri(m, {br, {1, 0, 0}, {0, 0}}, {fr, {1, 0, 0}, {1, 0}}, {tr, {1, 0, 0}, {0, 1}}, {1, 0, 0});
    return m;
}

MeshData MeshFactory::makeRing(int sides, int tubeSides, float tube) {
    MeshData m;
    sides = std::max(sides, 3);
    tubeSides = std::max(tubeSides, 3);
    // At the upper limit of 0.25 the centre circle's radius is 0.25 too, so the hole just closes
    // and the tube does not cross itself.
    tube = std::clamp(tube, 0.001f, 0.25f);
    const float centre = 0.5f - tube;
    auto point = [&](int i, int j) {
        const float a = glm::two_pi<float>() * float(i) / float(sides);
        const float b = glm::two_pi<float>() * float(j) / float(tubeSides);
        const glm::vec3 radial(std::cos(a), 0, std::sin(a));
        const glm::vec3 n = radial * std::cos(b) + glm::vec3(0, std::sin(b), 0);
        return V{radial * centre + n * tube, n, {float(i) / float(sides), float(j) / float(tubeSides)}};
    };
    for (int i = 0; i < sides; i++)
        for (int j = 0; j < tubeSides; j++) {
            V a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // The four normals sum to a direction out of the tube, not away from the ring's
            // middle, so the inner half winds correctly too.
            add_quad(m, a, b, c, d, a.normal + b.normal + c.normal + d.normal);
        }
    return m;
}

// The registry gives a repeated name a new handle, so the function-local static is what keeps one
// shared mesh. The other handle functions work the same way.
MeshHandle MeshFactory::box() {
    static MeshHandle h = MeshRegistry::add("Box", makeBox());
    return h;
}
MeshHandle MeshFactory::bevelledBox() {
    static MeshHandle h = MeshRegistry::add("BevelledBox", makeBevelledBox());
    return h;
}
MeshHandle MeshFactory::cylinder() {
    static MeshHandle h = MeshRegistry::add("Cylinder", makeCylinder());
    return h;
}
MeshHandle MeshFactory::cone() {
    static MeshHandle h = MeshRegistry::add("Cone", makeCone());
    return h;
}
MeshHandle MeshFactory::sphere() {
    static MeshHandle h = MeshRegistry::add("Sphere", makeSphere());
    return h;
}
MeshHandle MeshFactory::plane() {
    static MeshHandle h = MeshRegistry::add("Plane", makePlane());
    return h;
}
MeshHandle MeshFactory::wedge() {
    static MeshHandle h = MeshRegistry::add("Wedge", makeWedge());
    return h;
}
MeshHandle MeshFactory::ring() {
    static MeshHandle h = MeshRegistry::add("Ring", makeRing());
    return h;
}
MeshHandle MeshFactory::quad() {
    static MeshHandle h = MeshRegistry::add("Quad", makeQuad());
    return h;
}

} // namespace hl
