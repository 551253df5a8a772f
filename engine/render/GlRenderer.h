#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/render/GlPostProcess.h"
#include "engine/render/GlScenePass.h"
#include "engine/render/GlUiPass.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

class Scene;
class Camera;

// The GL backend: every camera into an HDR target, the glow, the UI and the overlay into the final
// picture, which is kept for screenshots and shown on the window.
class GlRenderer {
public:
    ~GlRenderer();
    // Opens the device and builds every shader and target; false (logged, all released) on failure.
    bool init(const RenderConfig& config);
    void shutdown();

    void render(Scene& scene, const DrawList2D& ui, const RenderSettings& settings,
                const std::function<void()>& overlay, FrameStats& stats);
    // The final picture of the last frame, top row first; in a portrait window, with its bars.
    bool readPixels(Image& out);

    TextureId uploadTexture(const Image& image) { return ui_.uploadTexture(image); }
    bool updateTexture(TextureId id, const Image& image) { return ui_.updateTexture(id, image); }
    glm::ivec2 size() const { return {final_.width, final_.height}; }
    GraphicsDevice& device() { return device_; }

private:
    bool resize(glm::ivec4 frame);
    bool isLetterboxed() const { return frame_.z != window_.x || frame_.w != window_.y; }
    void addBars(Image& frame) const;

    GraphicsDevice device_;
    GlScenePass scenePass_;
    GlPostProcess post_;
    GlUiPass ui_;
    GlTarget hdr_, final_;
    RenderQueue queue_;
    std::vector<Camera*> cameras_;
    glm::ivec2 window_{1, 1};  // the drawable's pixels
    glm::ivec4 frame_{0, 0, 1, 1}; // where the picture sits in it
    bool offscreen_ = false;
    bool glErrorReported_ = false;
};

} // namespace hl
