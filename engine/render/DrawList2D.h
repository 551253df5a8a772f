#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hl {

// A texture known to the renderer; 0 is "white" (a 1x1 opaque white texel).
using TextureId = uint32_t;

// An RGBA8 image on the CPU (atlases, screenshots). Once uploaded, uv (0, 0) is its top-left pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, top row first
};

// The UI of one frame as textured, coloured triangles in screen pixels (origin bottom-left,
// y up). Filled by engine/ui, drawn by the renderer after the 3D scene. Reused every frame.
struct DrawList2D {
    struct Vertex {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color; // straight alpha
    };
    struct Batch {
        TextureId texture = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        glm::ivec4 clip{0, 0, 0, 0}; // x, y, w, h in pixels; w == 0 means no clip
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;

    void clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    // A quad from four corners (counter-clockwise from bottom-left) with their uvs.
    void addQuad(TextureId tex, const glm::vec2 p[4], const glm::vec2 uv[4], const glm::vec4& color,
                 const glm::ivec4& clip = {0, 0, 0, 0}) {
        if (batches.empty() || batches.back().texture != tex || batches.back().clip != clip)
            batches.push_back({tex, uint32_t(indices.size()), 0, clip});
        // Built aside and appended at once: element by element, every store into the vector's
        // memory made the next push_back reload where its end is.
        const uint32_t base = uint32_t(vertices.size());
        const Vertex quad[4] = {{p[0], uv[0], color}, {p[1], uv[1], color}, {p[2], uv[2], color},
                                {p[3], uv[3], color}};
        const uint32_t corners[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        vertices.insert(vertices.end(), quad, quad + 4);
        indices.insert(indices.end(), corners, corners + 6);
        batches.back().indexCount += 6;
    }
    // Quads already made (four corners each, as addQuad takes them), appended as addQuad would.
    void appendQuads(TextureId tex, const Vertex* v, size_t quadCount, const glm::ivec4& clip = {0, 0, 0, 0}) {
        if (quadCount == 0) return;
        if (batches.empty() || batches.back().texture != tex || batches.back().clip != clip)
            batches.push_back({tex, uint32_t(indices.size()), 0, clip});
        uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), v, v + quadCount * 4);
        for (size_t q = 0; q < quadCount; q++, base += 4) {
            const uint32_t corners[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            indices.insert(indices.end(), corners, corners + 6);
        }
        batches.back().indexCount += uint32_t(quadCount * 6);
    }
    // A list of triangles sharing one texture (radial fills, rounded shapes).
    void addTriangles(TextureId tex, const Vertex* v, size_t count, const glm::ivec4& clip = {0, 0, 0, 0}) {
        if (batches.empty() || batches.back().texture != tex || batches.back().clip != clip)
            batches.push_back({tex, uint32_t(indices.size()), 0, clip});
        uint32_t base = uint32_t(vertices.size());
        for (size_t i = 0; i < count; i++) {
            vertices.push_back(v[i]);
            indices.push_back(base + uint32_t(i));
        }
        batches.back().indexCount += uint32_t(count);
    }
};

} // namespace hl
