#pragma once
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

struct SDL_Window;

namespace hl {

// The SDL window and its OpenGL 3.3 core context. Offscreen runs use SDL's offscreen video driver,
// which renders through EGL with no display.
class GraphicsDevice {
public:
    GraphicsDevice() = default;
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Opens the window and context; on failure logs why, releases what was made and returns false.
    bool create(const RenderConfig& config);
    void destroy();
    bool valid() const { return context_ != nullptr; }

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    // The size of the GL drawable in pixels (it may differ from the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    void present();
    bool offscreen() const { return offscreen_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

} // namespace hl
