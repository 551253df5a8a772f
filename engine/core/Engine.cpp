#include "engine/core/Engine.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace hl {

Engine::Engine(Scene& scene) : scene_(&scene) { Scene::setActive(&scene); }

Engine::~Engine() {
    if (Scene::active() == scene_) Scene::setActive(nullptr);
}

void Engine::frame(float realFrameTime) {
    // 2. Clocks.
    Time::beginFrame(realFrameTime);
    // 3. Fixed steps as the scaled clock allows; at time scale 0 none run.
    accumulator_ += Time::deltaTime();
    fixedStepsLastFrame_ = 0;
    scene_->runStart();
    while (accumulator_ >= Time::kFixedStep - 1e-7) {
        if (fixedStepsLastFrame_ == kMaxFixedStepsPerFrame) {
            accumulator_ = 0; // a long frame must not make the next one longer
            break;
        }
        accumulator_ -= Time::kFixedStep;
        Time::beginFixedStep();
        scene_->runFixedUpdate();
        if (hooks.physicsStep) hooks.physicsStep(Time::kFixedStep);
        Time::endFixedStep();
        fixedStepsLastFrame_++;
    }
    // 4. Start, then update.
    scene_->runStart();
    scene_->runUpdate();
    // 5. Delayed calls and routines.
    scene_->scheduler().step();
    // 6. Tweens.
    if (hooks.tweens) hooks.tweens(Time::deltaTime(), Time::unscaledDeltaTime());
    // 7. Late update.
    scene_->runLateUpdate();
    // 8. Draw.
    if (hooks.draw) hooks.draw();
    // 9. Destruction.
    scene_->flushDestroyed();
    if (hooks.endOfFrame) hooks.endOfFrame();
    frames_++;
}

} // namespace hl
