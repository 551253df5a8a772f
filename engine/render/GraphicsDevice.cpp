#include "engine/render/GraphicsDevice.h"

#include "engine/core/Log.h"
#include "engine/render/DriverAllocations.h"
#include "engine/render/GlApi.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace hl {

GraphicsDevice::~GraphicsDevice() { destroy(); }

bool GraphicsDevice::create(const RenderConfig& config) {
    destroy();
    [[maybe_unused]] DriverAllocationsNotCounted quiet;
    offscreen_ = config.mode == RenderConfig::Mode::Offscreen;
    // 1. The video driver: the offscreen one needs no display.
    std::string driver = config.videoDriver;
    if (driver.empty() && offscreen_) driver = "offscreen";
    // Video already started by someone else keeps its driver; a different one cannot be had now.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !driver.empty() && SDL_GetCurrentVideoDriver() &&
        driver != SDL_GetCurrentVideoDriver()) {
        Log::error("render: video already runs on the '%s' driver, cannot switch to '%s'",
                   SDL_GetCurrentVideoDriver(), driver.c_str());
        return false;
    }
    // Above any SDL_VIDEODRIVER in the environment: --offscreen must not open a window after all.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER); // later inits choose for themselves
    if (failed != 0) {
        Log::error("render: no video (driver '%s'): %s", driver.empty() ? "default" : driver.c_str(),
                   SDL_GetError());
        return false;
    }
    // 2. A 3.3 core context (GLES 3.0 where HL_GLES) with depth; colour targets are our own framebuffers.
#if defined(HL_GLES)
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL |
                   (offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    int w = std::max(config.width, 16), h = std::max(config.height, 16);
    window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        Log::error("render: cannot open a %dx%d window: %s", w, h, SDL_GetError());
        destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::error("render: cannot create an OpenGL 3.3 core context: %s", SDL_GetError());
        destroy();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!offscreen_) SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    Log::info("render: %s, %s (%s driver)", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)), SDL_GetCurrentVideoDriver());
    return true;
}

void GraphicsDevice::destroy() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The video subsystem stays up: quitting it unloads the GL driver, and a renderer restarted in
    // the same process (tests, a change of settings) would load it all again. SDL_Quit ends it.
}

glm::ivec2 GraphicsDevice::drawableSize() const {
    if (!window_) return {0, 0};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GraphicsDevice::present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

} // namespace hl
