#pragma once
#include <array>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace hl {

class Scene;
class RenderSystem;

// The developer overlay (Dear ImGui), toggled with F1: frame time graph, draw calls, object
// counts and the last lines of the log. Only exists when there is a GL window or offscreen target.
class DebugOverlay {
public:
    DebugOverlay(RenderSystem& render, Scene& scene);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool ready() const { return ready_; }
    void handleEvent(const SDL_Event& e);
    void toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    // Records the frame's time; draws when visible (called from the renderer's overlay hook).
    void draw();

private:
    RenderSystem* render_;
    Scene* scene_;
    bool ready_ = false;
    bool visible_ = false;
    std::array<float, 240> frameTimes_{};
    size_t frameIndex_ = 0;
};

} // namespace hl
