/*
 * Takes a frame from scene to window: the cameras draw into an HDR target, the post process turns
 * that into the final picture, the UI and the overlay go on top, and the result is copied to the
 * window. The picture has the size of the letterbox frame, not of the window, and the targets and
 * the bloom chain are remade when that size changes. The final target keeps its picture after
 * render returns, so readPixels can fetch it later. Rendering, reading back and shutting down do
 * nothing without a valid device.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DriverAllocations.h"
#include "engine/math/Letterbox.h"

#include <algorithm>

namespace hl {

namespace {
// glGetError waits for the GPU; WebGL pays that in every frame it is asked, so there it is asked
// once every 300 frames.
bool lookForGlErrors() {
#if defined(HL_GLES)
    // Counts from 0, so the first frame asks, then frames 300 and 600. GL holds an error until it
    // is asked for, so one raised in between is still found.
    static unsigned frames = 0;
    return frames++ % 300 == 0;
#else
    return true;
#endif
}
} // namespace

GlRenderer::~GlRenderer() { shutdown(); }

bool GlRenderer::init(const RenderConfig& config) {
    offscreen_ = config.mode == RenderConfig::Mode::Offscreen;
    if (!device_.create(config)) return false;
    window_ = glm::max(device_.drawableSize(), glm::ivec2(1));
    // The chain stops at the first failure, so shutdown may meet passes that were never created.
    if (!scenePass_.create() || !post_.create() || !ui_.create() || !resize(letterboxFrame(device_.drawableSize()))) {
        Log::error("render: the GL backend could not be set up");
        shutdown();
        return false;
    }
    [[maybe_unused]] DriverAllocationsNotCounted quiet;
    // The warm-up draws into the same target the meshes use in render; its counts go to a
    // throwaway FrameStats.
    hdr_.bind();
    FrameStats ignored;
    scenePass_.warmUp(ignored);
    return true;
}

void GlRenderer::shutdown() {
    // GL objects can only be deleted while their context lives, so the passes and targets go first
    // and the device last.
    if (!device_.valid()) return;
    scenePass_.destroy();
    post_.destroy();
    ui_.destroy();
    hdr_.destroy();
    final_.destroy();
    device_.destroy();
}

bool GlRenderer::resize(glm::ivec4 frame) {
    // Stored before the size check, because the picture can move inside the window without
    // changing size.
    frame_ = frame;
    glm::ivec2 size = glm::max(glm::ivec2(frame.z, frame.w), glm::ivec2(1));
    // A new target is 0 by 0 and the wanted size is at least 1 by 1, so the first call gets past
    // this check.
    if (size.x == final_.width && size.y == final_.height) return true;
    bool ok = hdr_.create(size.x, size.y, {GL_RGBA16F, GL_RGBA8}, true) &&
              final_.create(size.x, size.y, {GL_RGBA8}, false) && post_.resize(size.x, size.y);
    // Cameras measure in the picture's pixels, so the bars are not part of their screen.
    Camera::setScreenSize(size.x, size.y);
    return ok;
}

void GlRenderer::render(Scene& scene, const DrawList2D& ui, const RenderSettings& settings,
                        const std::function<void()>& overlay, FrameStats& stats) {
    if (!device_.valid()) return;
    glm::ivec2 drawable = device_.drawableSize();
    if (drawable.x <= 0 || drawable.y <= 0) return; // minimised: nothing to draw into
    window_ = drawable;
    if (!resize(letterboxFrame(drawable))) return;
    stats.width = final_.width;
    stats.height = final_.height;
    // 1. Every active camera, lowest depth first, into the HDR target.
    cameras_.clear();
    scene.findObjectsOfType<Camera>(cameras_);
    std::sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) {
        // std::sort does not keep the order of equals, so cameras of the same depth fall back to
        // creation order and do not swap between frames.
        return a->depth != b->depth ? a->depth < b->depth : a->creationIndex() < b->creationIndex();
    });
    hdr_.bind();
    glm::vec3 sky = settings.skyTop;
    glClearColor(sky.r, sky.g, sky.b, 1);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* cam : cameras_) {
        glm::vec4 r = cam->pixelRect();
        if (r.z < 1 || r.w < 1) continue;
        glViewport(GLint(r.x), GLint(r.y), GLsizei(r.z), GLsizei(r.w));
        glEnable(GL_SCISSOR_TEST); // clears stay inside the camera's viewport
        glScissor(GLint(r.x), GLint(r.y), GLsizei(r.z), GLsizei(r.w));
        // One queue serves all the cameras, so each must be drawn before the next is gathered.
        queue_.gather(scene, *cam);
        scenePass_.draw(queue_, *cam, settings, stats);
        glDisable(GL_SCISSOR_TEST);
    }
    // 2. Glow and tone into the final picture, then the UI and the overlay on top.
    post_.run(hdr_, final_, settings, stats);
    final_.bind();
    ui_.draw(ui, final_.width, final_.height, stats);
    if (overlay) overlay();
    // 3. Show it; an offscreen run has nobody to show it to.
    if (!offscreen_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        if (isLetterboxed()) { // the bars
            glViewport(0, 0, window_.x, window_.y);
            // The blit fills only the frame; around it the window would keep whatever its buffer
            // held.
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // Source and destination have the same size, so pixels are copied one to one. A 600x800
        // picture with its frame at x 200 lands on columns 200 to 799.
        glBlitFramebuffer(0, 0, final_.width, final_.height, frame_.x, frame_.y, frame_.x + final_.width,
                          frame_.y + final_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        device_.present();
    }
    if (GLenum e = lookForGlErrors() ? glGetError() : GL_NO_ERROR; e != GL_NO_ERROR && !glErrorReported_) {
        Log::error("render: GL error 0x%04x during a frame (reported once)", e);
        glErrorReported_ = true;
    }
}

bool GlRenderer::readPixels(Image& out) {
    if (!device_.valid() || !final_.fbo) return false;
    out.width = final_.width;
    out.height = final_.height;
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows run bottom-up; images here run top-down.
    size_t row = size_t(out.width) * 4;
    // Swaps row y with row height - 1 - y. With 5 rows, 0 and 4 swap, 1 and 3 swap, and row 2
    // stays.
    for (int y = 0; y < out.height / 2; y++)
        std::swap_ranges(out.rgba.begin() + long(size_t(y) * row),
                         out.rgba.begin() + long(size_t(y + 1) * row),
                         out.rgba.begin() + long(size_t(out.height - 1 - y) * row));
    if (isLetterboxed()) addBars(out);
    return true;
}

// The picture as the window shows it: the frame between its black bars.
void GlRenderer::addBars(Image& frame) const {
    Image window;
    window.width = window_.x;
    window.height = window_.y;
    window.rgba.assign(size_t(window.width) * size_t(window.height) * 4, 0);
    for (size_t i = 3; i < window.rgba.size(); i += 4) window.rgba[i] = 255;
    // frame_.y counts from the bottom. In a window 1000 high, a frame at y 100 and 600 high has
    // 300 rows above it.
    const int top = window_.y - frame_.y - frame_.w; // rows above the frame, top-down
    const size_t frameRow = size_t(frame.width) * 4, windowRow = size_t(window.width) * 4;
    for (int y = 0; y < frame.height; y++)
        std::copy_n(frame.rgba.begin() + long(size_t(y) * frameRow), frameRow,
                    window.rgba.begin() + long(size_t(top + y) * windowRow + size_t(frame_.x) * 4));
    frame = std::move(window);
}

} // namespace hl
