/*
 * Forwards drawing, pixel reads and texture uploads to a GlRenderer while gl_ holds one, and
 * answers them itself when it is empty. That pointer alone selects the backend, so the methods
 * test it rather than the configured mode. init() settles the size first, then shares it with
 * Camera and the dump; later GL frames refresh the size through their stats. A screenshot runs
 * from readPixels through encodePng to an atomic file write.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/math/Letterbox.h"

#include <stb/stb_image_write.h>

namespace hl {

// Constructor and destructor are defined here because unique_ptr needs the complete GlRenderer,
// which the header only forward-declares.
RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() { shutdown(); }

bool RenderSystem::init(const RenderConfig& config) {
    // A second init() must first drop the previous renderer and dump section.
    shutdown();
    // Without GL too the game lays out the frame a portrait window would show.
    const glm::ivec4 frame = letterboxFrame({config.width, config.height});
    width_ = frame.z;
    height_ = frame.w;
    bool ok = true;
    if (config.mode != RenderConfig::Mode::Headless) {
        gl_ = std::make_unique<GlRenderer>();
        if (gl_->init(config)) {
            width_ = gl_->size().x;
            height_ = gl_->size().y;
        } else {
            Log::error("render: continuing without drawing (null backend)");
            // Emptying gl_ is what switches to the null backend; width_ and height_ still hold the
            // letterboxed size from above.
            gl_.reset();
            ok = false;
        }
    }
    Camera::setScreenSize(width_, height_);
    stats_ = {0, 0, width_, height_};
    // The callback captures this, so shutdown() must remove it before the object dies; the
    // destructor sees to that.
    DumpRegistry::add("render", [this](Json& s) {
        s["drawCalls"] = stats_.drawCalls;
        s["triangles"] = stats_.triangles;
        s["width"] = stats_.width;
        s["height"] = stats_.height;
    });
    dumpRegistered_ = true;
    return ok;
}

void RenderSystem::shutdown() {
    if (gl_) gl_->shutdown();
    gl_.reset();
    if (dumpRegistered_) DumpRegistry::remove("render");
    dumpRegistered_ = false;
}

void RenderSystem::render(Scene& scene, const DrawList2D& ui) {
    if (!gl_) {
        stats_ = {0, 0, width_, height_};
        return;
    }
    FrameStats s;
    gl_->render(scene, ui, settings_, overlay_, s);
    width_ = s.width;
    height_ = s.height;
    stats_ = s;
}

bool RenderSystem::readPixels(Image& out) { return gl_ && gl_->readPixels(out); }

bool RenderSystem::encodePng(const Image& image, std::string& out) {
    out.clear();
    // The encoder reads height rows of width * 4 bytes, so the buffer must match exactly: 2x2
    // needs 16 bytes. Widening to size_t before multiplying avoids int overflow.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return false;
    // stb hands over the PNG in one or more pieces, so each is appended; capturing nothing lets
    // the lambda convert to a C function pointer.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    return stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4) &&
           !out.empty();
}

bool RenderSystem::captureScreenshot(const std::string& pngPath) {
    if (!gl_) {
        Log::error("screenshot '%s': nothing is drawn in a headless run", pngPath.c_str());
        return false;
    }
    Image image;
    if (!gl_->readPixels(image)) {
        Log::error("screenshot '%s': the frame could not be read", pngPath.c_str());
        return false;
    }
    std::string png;
    if (!encodePng(image, png)) {
        Log::error("screenshot '%s': the frame could not be encoded", pngPath.c_str());
        return false;
    }
    // Like every file the game writes: a whole file or none, and never into a device or a FIFO.
    // The writer logs why it failed.
    if (!writeFileAtomic(pngPath, png)) return false;
    Log::info("screenshot: %s (%dx%d)", pngPath.c_str(), image.width, image.height);
    return true;
}

TextureId RenderSystem::uploadTexture(const Image& image) {
    if (gl_) return gl_->uploadTexture(image);
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
        Log::error("render: texture of %dx%d with %zu bytes is not RGBA8; drawn white instead", image.width,
                   image.height, image.rgba.size());
        return 0;
    }
    // Incrementing first makes the ids 1, 2, 3 and so on, keeping 0 for the white texel.
    return ++nullTextures_;
}

bool RenderSystem::updateTexture(TextureId id, const Image& image) {
    if (gl_) return gl_->updateTexture(id, image);
    // After two uploads, ids 1 and 2 are accepted while 0 and 3 are refused.
    return id != 0 && id <= nullTextures_;
}

SDL_Window* RenderSystem::window() const { return gl_ ? gl_->device().window() : nullptr; }

void* RenderSystem::glContext() const { return gl_ ? gl_->device().context() : nullptr; }

} // namespace hl
