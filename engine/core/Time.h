#pragma once

namespace hl {

// The clocks. Advanced only by the Engine; read everywhere.
class Time {
public:
    // Scaled frame time; inside a fixed step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedStep; }
    static float time();               // scaled seconds since start
    static float unscaledTime();       // unscaled seconds since start
    static float timeSinceLevelLoad(); // scaled seconds since the scene was loaded
    static float realtimeSinceStartup();
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static long frameCount();
    static bool inFixedStep();

    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // Engine side.
    static void reset();
    static void beginFrame(float realFrameTime);
    static void beginFixedStep();
    static void endFixedStep();
    static void markLevelLoaded();
};

} // namespace hl
