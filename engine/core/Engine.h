#pragma once
#include <functional>

namespace hl {

class Scene;

// Runs one frame of a scene in the fixed order: clocks, fixed steps (components, physics, contacts),
// start and update, delayed calls and routines, tweens, late update, draw, destruction.
// Input is polled by the caller before frame().
class Engine {
public:
    explicit Engine(Scene& scene);
    ~Engine();

    struct Hooks {
        std::function<void(float step)> physicsStep;               // one physics step and its callbacks
        std::function<void(float dt, float unscaledDt)> tweens;     // after delayed calls
        std::function<void()> draw;                                 // after late update
        std::function<void()> endOfFrame;                           // after destruction
    };
    Hooks hooks;

    // Advances by `realFrameTime` seconds of real time (clamped to 1/3 s, then scaled).
    void frame(float realFrameTime);
    long framesRun() const { return frames_; }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }
    Scene& scene() { return *scene_; }

    static constexpr int kMaxFixedStepsPerFrame = 20;

private:
    Scene* scene_;
    long frames_ = 0;
    int fixedStepsLastFrame_ = 0;
    double accumulator_ = 0;
};

} // namespace hl
