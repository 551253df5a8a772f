/*
 * Owns two kinds of GL objects: framebuffers to draw into, and vertex arrays holding uploaded
 * meshes. A target is created once per size, then bound before drawing; it has no destructor, so
 * its owner must call destroy while the context is still current. The mesh cache fills itself on
 * demand: get uploads a mesh on first use and hands back its entry, and bindInstances then aims
 * the bound vertex array at one group's slice of the shared instance buffer.
 */
#include "engine/render/GlResources.h"

#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"

#include <cstddef>

namespace hl {

bool GlTarget::create(int w, int h, std::initializer_list<GLenum> formats, bool withDepth) {
    // Releasing first lets create be called again on a live target, for a new size, without
    // leaking the old objects.
    destroy();
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    for (GLenum format : formats) {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        // The type has to match the format even with no pixels passed, since GLES rejects unsigned
        // bytes for a half-float texture.
        GLenum type = format == GL_RGBA16F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), w, h, 0, GL_RGBA, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
        // The next format starts with a fresh texture. Zeroing the name keeps destroy from
        // deleting it a second time when the last format fails too.
        glDeleteTextures(1, &color);
        color = 0;
    }
    Log::error("render: no colour format completes a %dx%d framebuffer", w, h);
    destroy();
    return false;
}

void GlTarget::destroy() {
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    color = depth = fbo = 0;
}

void GlTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

// After an explicit destroy the list is empty, so this makes no GL calls and may run once the
// context is gone.
GlMeshCache::~GlMeshCache() { destroy(); }

const GlMeshCache::Entry* GlMeshCache::get(MeshHandle h, GLuint instanceBuffer) {
    const MeshData* data = MeshRegistry::get(h);
    if (!data) return nullptr;
    // Handle h lives at index h - 1: handle 5 on an empty cache grows it to five entries and uses
    // entries_[4]. Growing can move the entries, so a pointer from an earlier get must not be kept
    // across a later one.
    if (entries_.size() < h) entries_.resize(h);
    Entry& e = entries_[h - 1];
    if (e.vao) return &e;
    // First use: upload the mesh and describe both its own and the instance attributes.
    glGenVertexArrays(1, &e.vao);
    glBindVertexArray(e.vao);
    glGenBuffers(1, &e.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->vertices.size() * sizeof(MeshData::Vertex)),
                 data->vertices.data(), GL_STATIC_DRAW);
    using V = MeshData::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glGenBuffers(1, &e.ibo);
    // The index buffer binding is stored in the vertex array, so it must be made while e.vao is
    // bound; draws then need only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data->indices.size() * sizeof(uint32_t)),
                 data->indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 3; a <= 8; a++) {
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    bindInstances(instanceBuffer, 0);
    e.indexCount = GLsizei(data->indices.size());
    e.triangles = long(data->triangleCount());
    return &e;
}

// Changes whichever vertex array is bound, so the mesh's own must be bound first.
void GlMeshCache::bindInstances(GLuint instanceBuffer, size_t firstInstance) {
    using I = RenderQueue::Instance;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    size_t base = firstInstance * sizeof(I);
    // A mat4 attribute takes four consecutive vec4 slots, one per column: column 2 goes to
    // attribute 5, 32 bytes past the start of the model matrix.
    for (GLuint c = 0; c < 4; c++)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(I),
                              reinterpret_cast<void*>(base + offsetof(I, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(I),
                          reinterpret_cast<void*>(base + offsetof(I, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(I),
                          reinterpret_cast<void*>(base + offsetof(I, emission)));
}

void GlMeshCache::destroy() {
    for (auto& e : entries_) {
        if (e.vao) glDeleteVertexArrays(1, &e.vao);
        if (e.vbo) glDeleteBuffers(1, &e.vbo);
        if (e.ibo) glDeleteBuffers(1, &e.ibo);
    }
    entries_.clear();
}

} // namespace hl
