/*
 * Draws a prepared 2D triangle list over the bound target and owns the textures it refers to.
 * Uploads hand out ids that are positions in a list plus one, with 0 standing for a plain white
 * pixel. Each draw streams the vertices and indices into two growing buffers, then walks the
 * batches in order, setting scissor and texture for each. The create call must come before uploads
 * and draws, and destroy makes earlier ids meaningless.
 */
#include "engine/render/GlUiPass.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderSources.h"

#include <algorithm>
#include <cstddef>

namespace hl {

namespace {

GLuint make_texture(int w, int h, const uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Requires exactly four bytes per pixel, so GL never reads past the data: 64x32 needs 8192 bytes.
// Widening before multiplying keeps large sizes from overflowing int.
bool valid_image(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == size_t(image.width) * size_t(image.height) * 4;
}

} // namespace

bool GlUiPass::create() {
    if (!program_.build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
    const uint8_t white[4] = {255, 255, 255, 255};
    // Multiplying by white changes nothing, so this texture can stand in wherever a batch has none
    // of its own.
    white_ = make_texture(1, 1, white);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Recorded in vao_, which is why draw binds only the vertex array before it touches the index
    // buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    using V = DrawList2D::Vertex;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, color)));
    glBindVertexArray(0);
    return true;
}

void GlUiPass::destroy() {
    program_.destroy();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
    for (GLuint t : textures_)
        if (t) glDeleteTextures(1, &t);
    // Ids start again from 1 after this, so textures must be uploaded anew and old ids dropped.
    textures_.clear();
    vao_ = vbo_ = ibo_ = white_ = 0;
    vertexCapacity_ = indexCapacity_ = 0;
}

TextureId GlUiPass::uploadTexture(const Image& image) {
    if (!valid_image(image)) {
        Log::error("render: texture of %dx%d with %zu bytes is not RGBA8; drawn white instead", image.width,
                   image.height, image.rgba.size());
        return 0;
    }
    textures_.push_back(make_texture(image.width, image.height, image.rgba.data()));
    // The size after the push is the id: the first texture gets 1 and sits at index 0.
    return TextureId(textures_.size());
}

bool GlUiPass::updateTexture(TextureId id, const Image& image) {
    if (id == 0 || id > textures_.size() || !valid_image(image)) {
        Log::error("render: cannot update texture %u with a %dx%d image", id, image.width, image.height);
        return false;
    }
    // A new texture takes over the slot, so the id stays valid and the image may have a different
    // size. A rejected image returns earlier and leaves the old texture in place.
    glDeleteTextures(1, &textures_[id - 1]);
    textures_[id - 1] = make_texture(image.width, image.height, image.rgba.data());
    return true;
}

GLuint GlUiPass::textureFor(TextureId id) const {
    // Unknown ids fall back to white, so a batch with a bad id still shows its vertex colours.
    if (id == 0 || id > textures_.size()) return white_;
    return textures_[id - 1];
}

void GlUiPass::draw(const DrawList2D& ui, int width, int height, FrameStats& stats) {
    if (ui.batches.empty() || ui.indices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour uses ordinary alpha blending, while alpha accumulates coverage: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would drop to 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreen"), float(width), float(height));
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Must precede the index uploads below, because the element buffer binding belongs to the
    // bound vertex array.
    glBindVertexArray(vao_);
    // Stream the whole list at once; buffers grow and are then reused.
    size_t vbytes = ui.vertices.size() * sizeof(DrawList2D::Vertex),
           ibytes = ui.indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Capacities are in bytes and at least double, as nullptr only reserves the space that
    // glBufferSubData then fills.
    if (vbytes > vertexCapacity_) {
        vertexCapacity_ = std::max(vbytes, vertexCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), ui.vertices.data());
    if (ibytes > indexCapacity_) {
        indexCapacity_ = std::max(ibytes, indexCapacity_ * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), ui.indices.data());
    for (const auto& b : ui.batches) {
        // Skips a batch that would read beyond the uploaded indices: first 90 with count 30 ends
        // at 120, too far for a list of 100. The sum is made in size_t so that it cannot wrap on
        // 64-bit builds.
        if (b.indexCount == 0 || size_t(b.firstIndex) + b.indexCount > ui.indices.size()) continue;
        // The clip is x, y, width, height, and a width of 0 or less means no clipping. glScissor
        // measures from the lower left corner in target pixels, so the list must already hold
        // clips in that form.
        if (b.clip.z > 0) {
            if (b.clip.w <= 0) continue; // clipped to nothing
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.clip.x, b.clip.y, b.clip.z, b.clip.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textureFor(b.texture));
        // With an index buffer bound the last argument is a byte offset: first index 6 becomes 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        stats.drawCalls++;
        stats.triangles += long(b.indexCount / 3);
    }
    // The scissor also limits glClear and framebuffer blits, so the last batch's clip must not
    // outlive this pass.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace hl
