/*
 * Keeps one set of clocks for the whole program. beginFrame clamps the real frame time and
 * advances the unscaled and the scaled clock; beginFixedStep advances a third clock by a constant
 * amount. Until endFixedStep is called, deltaTime and time read from the fixed step, so the same
 * game code can run in either kind of update.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace hl {
namespace {
struct Clocks {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double levelLoadTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    long frameCount = 0;
    bool inFixedStep = false;
};
Clocks& clocks() {
    static Clocks c;
    return c;
}
} // namespace

float Time::deltaTime() { return clocks().inFixedStep ? kFixedStep : clocks().deltaTime; }
float Time::unscaledDeltaTime() { return clocks().unscaledDeltaTime; }
float Time::time() { return float(clocks().inFixedStep ? clocks().fixedTime : clocks().time); }
float Time::unscaledTime() { return float(clocks().unscaledTime); }
float Time::timeSinceLevelLoad() { return float(clocks().time - clocks().levelLoadTime); }
float Time::realtimeSinceStartup() { return float(clocks().unscaledTime); }
float Time::fixedTime() { return float(clocks().fixedTime); }
float Time::timeScale() { return clocks().timeScale; }
void Time::setTimeScale(float scale) { clocks().timeScale = std::max(0.0f, scale); }
long Time::frameCount() { return clocks().frameCount; }
bool Time::inFixedStep() { return clocks().inFixedStep; }

void Time::reset() { clocks() = Clocks{}; }

void Time::beginFrame(float realFrameTime) {
    auto& c = clocks();
    // A real frame of 0.5 s counts as 1/3 s; at a time scale of 0.5 the scaled clock then gains
    // 1/6 s. Negative times count as 0.
    float real = std::clamp(realFrameTime, 0.0f, kMaxFrameTime);
    c.unscaledDeltaTime = real;
    c.unscaledTime += real;
    c.deltaTime = real * c.timeScale;
    c.time += c.deltaTime;
    c.frameCount++;
}

void Time::beginFixedStep() {
    auto& c = clocks();
    c.fixedTime += kFixedStep;
    c.inFixedStep = true;
}

void Time::endFixedStep() { clocks().inFixedStep = false; }

void Time::markLevelLoaded() { clocks().levelLoadTime = clocks().time; }

} // namespace hl
