/*
 * Computes and merges mesh data, and keeps the registered meshes in one list shared by the whole
 * program. add() checks a mesh and stores it with its bounds, and the handle it returns leads the
 * other lookups back to that entry. Entries are never removed or reordered, so a handle keeps its
 * meaning. A handle outside the list gives null, default bounds or an empty name.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <deque>

namespace hl {

Bounds MeshData::computeBounds() const {
    if (vertices.empty()) return {};
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Bounds::fromMinMax(lo, hi);
}

void MeshData::append(const MeshData& other, const glm::mat4& m) {
    // Taken before any vertex is added: with 24 vertices already here, index 0 of the other mesh
    // becomes 24.
    uint32_t base = uint32_t(vertices.size());
    // The inverse transpose keeps normals at right angles to their surfaces under uneven scaling:
    // a scale of (2, 1, 1) multiplies normals by (0.5, 1, 1) before they are normalised.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    for (auto& v : other.vertices)
        vertices.push_back(
            {glm::vec3(m * glm::vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv});
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[i + (mirrored ? 2 : 1)]);
        indices.push_back(base + other.indices[i + (mirrored ? 1 : 2)]);
    }
}

namespace {

struct Entry {
    std::string name;
    MeshData data;
    Bounds bounds;
};

// A deque keeps entries in place, so pointers handed out by get() stay valid as meshes are added.
std::deque<Entry>& entries() {
    static std::deque<Entry> e;
    return e;
}

} // namespace

MeshHandle MeshRegistry::add(const std::string& name, MeshData data) {
    if (data.vertices.empty() || data.indices.empty() || data.indices.size() % 3 != 0) {
        Log::error("mesh '%s': %zu vertices and %zu indices do not make triangles", name.c_str(),
                   data.vertices.size(), data.indices.size());
        return 0;
    }
    for (uint32_t i : data.indices)
        if (i >= data.vertices.size()) {
            Log::error("mesh '%s': index %u is past its %zu vertices", name.c_str(), i, data.vertices.size());
            return 0;
        }
    Bounds b = data.computeBounds();
    entries().push_back({name, std::move(data), b});
    // The handle is the position plus one, which leaves 0 free: the first mesh gets 1 and sits at
    // entries()[0].
    return MeshHandle(entries().size());
}

const MeshData* MeshRegistry::get(MeshHandle h) {
    if (h == 0 || h > entries().size()) return nullptr;
    return &entries()[h - 1].data;
}

MeshHandle MeshRegistry::find(const std::string& name) {
    auto& e = entries();
    // Searches from the front, so among meshes that share a name the first one added is found.
    for (size_t i = 0; i < e.size(); i++)
        if (e[i].name == name) return MeshHandle(i + 1);
    return 0;
}

const std::string& MeshRegistry::name(MeshHandle h) {
    // The function returns a reference, so an unknown handle needs a string that outlives the
    // call.
    static const std::string none;
    if (h == 0 || h > entries().size()) return none;
    return entries()[h - 1].name;
}

Bounds MeshRegistry::bounds(MeshHandle h) {
    if (h == 0 || h > entries().size()) return {};
    return entries()[h - 1].bounds;
}

size_t MeshRegistry::count() { return entries().size(); }

} // namespace hl
