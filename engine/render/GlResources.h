#pragma once
#include "engine/render/GlApi.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace hl {

// A framebuffer with one colour texture and, optionally, a depth buffer.
struct GlTarget {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    // Tries the formats in order (a half-float target may be missing on a phone) and keeps the
    // first one the driver completes. Returns false, with nothing left allocated, if none works.
    bool create(int w, int h, std::initializer_list<GLenum> formats, bool withDepth);
    void destroy();
    void bind() const;
};

// GL copies of registry meshes, uploaded on first use. Attributes 0-2 are the mesh's own;
// 3-8 are per-instance (model matrix, colour, emission), repointed by bindInstances for each group.
class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        long triangles = 0;
    };
    ~GlMeshCache();
    // The GL mesh for a handle, or nullptr for an unknown one.
    const Entry* get(MeshHandle h, GLuint instanceBuffer);
    // Points the instance attributes at `firstInstance` of the instance buffer (no base-instance
    // draws in GLES 3.0, so each group moves the pointers instead).
    static void bindInstances(GLuint instanceBuffer, size_t firstInstance);
    void destroy();

private:
    std::vector<Entry> entries_; // by handle - 1
};

} // namespace hl
