#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderTypes.h"

#include <vector>

namespace hl {

// Draws the UI's triangles over the finished 3D picture with alpha blending and scissor clips, and
// keeps the UI's textures.
class GlUiPass {
public:
    bool create();
    void destroy();
    void draw(const DrawList2D& ui, int width, int height, FrameStats& stats);

    // Image rows go in top row first, so uv (0, 0) is the image's top-left pixel.
    TextureId uploadTexture(const Image& image);
    bool updateTexture(TextureId id, const Image& image);

private:
    GLuint textureFor(TextureId id) const;

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    GLuint white_ = 0;
    std::vector<GLuint> textures_; // by id - 1
};

} // namespace hl
