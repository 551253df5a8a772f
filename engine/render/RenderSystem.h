#pragma once
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderTypes.h"

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace hl {

class Scene;
class GlRenderer;

// The one entry point the app uses to draw. Headless runs use the null backend: no window, no GL,
// zero draw calls, while cameras, renderers and particles keep their state exactly as with GL.
// If GL cannot start (no context, a shader that does not compile) the system logs it and carries
// on as the null backend, so the game keeps running.
class RenderSystem {
public:
    RenderSystem();
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Starts the backend the config asks for and adds the dump's "render" section. Returns false
    // when GL was asked for and could not start; the system then works as the null backend.
    bool init(const RenderConfig& config);
    void shutdown();
    bool isNull() const { return gl_ == nullptr; }

    // Draws the scene's cameras, then the UI list, then the overlay callback, and shows the frame.
    void render(Scene& scene, const DrawList2D& ui);
    // Writes the last finished frame as a PNG. The null backend has no pixels: logged, false.
    bool captureScreenshot(const std::string& pngPath);
    // The last finished frame as an image (top row first); false on the null backend.
    bool readPixels(Image& out);
    // An image as the bytes of a PNG file.
    static bool encodePng(const Image& image, std::string& out);

    FrameStats stats() const { return stats_; }
    RenderSettings& settings() { return settings_; }

    // UI textures; uv (0, 0) is the image's top-left pixel. 0 is the white texel (also returned,
    // with an error in the log, for an image whose size does not match its bytes).
    TextureId uploadTexture(const Image& image);
    bool updateTexture(TextureId id, const Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* window() const;
    void* glContext() const; // SDL_GLContext, for the debug overlay's GL backend
    // Called after the UI each frame with the final picture bound (Dear ImGui draws here).
    void setOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

private:
    std::unique_ptr<GlRenderer> gl_;
    RenderSettings settings_;
    FrameStats stats_;
    std::function<void()> overlay_;
    int width_ = 1280;
    int height_ = 720;
    TextureId nullTextures_ = 0; // ids handed out by the null backend
    bool dumpRegistered_ = false;
};

} // namespace hl
