#pragma once
#include "engine/render/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

// A mesh known to the registry; 0 is "no mesh" (draws nothing, zero bounds).
using MeshHandle = uint32_t;

// Triangles on the CPU: positions, normals and uvs, indexed. Front faces wind counter-clockwise
// around their outward normal.
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    Bounds computeBounds() const;
    // Appends another mesh moved by `m` (normals follow), for meshes built from several shapes.
    void append(const MeshData& other, const glm::mat4& m = glm::mat4(1));
};

// Every mesh of the game, by handle. Meshes are made at load and never change afterwards, so a
// backend uploads each one once.
class MeshRegistry {
public:
    // Stores the mesh under a name (names are for the log and lookups; a repeated name gets a new
    // handle all the same). Returns 0 for an empty or malformed mesh, with an error in the log.
    static MeshHandle add(const std::string& name, MeshData data);
    static const MeshData* get(MeshHandle h);
    static MeshHandle find(const std::string& name);
    static const std::string& name(MeshHandle h);
    static Bounds bounds(MeshHandle h);
    static size_t count();
};

} // namespace hl
