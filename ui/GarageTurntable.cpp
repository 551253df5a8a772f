#include "ui/GarageTurntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiSystem.h"
#include "progression/Garage.h"

#include <algorithm>

namespace hl {

namespace {
constexpr float kMaxSpin = 15000;
constexpr float kSpinDecay = 30;
} // namespace

void GarageTurntable::rotateDisk(float degrees) {
    Garage* g = garage.get();
    if (g && g->Disk) g->Disk->transform().rotate({0, degrees, 0});
}

void GarageTurntable::turntableDrag() {
    Garage* g = garage.get();
    if (!g || g->preparingExit) return;
    float dt = Time::deltaTime();
    bool moved = false;
    float x = 0;
    // The pointer: the mouse in the editor, the first touch on the phones.
    if (Application::isEditor()) {
        if (Input::getMouseButton(0) && !ui::UiSystem::pointerOverUI(ui::PointerEvent::kMouse)) {
            x = Input::mousePosition().x;
            // A new press starts from where it is, so it does not fling the disk from the last drag.
            if (Input::getMouseButtonDown(0)) {
                rotationVelocity = 0;
                startingPosition = x;
            }
            moved = true;
        }
    } else if (Input::touchCount() > 0) {
        const Touch& t = Input::getTouch(0);
        if (!ui::UiSystem::pointerOverUI(t.fingerId)) {
            x = t.position.x;
            if (t.phase == TouchPhase::Began) {
                rotationVelocity = 0;
                startingPosition = x;
            } else if (t.phase == TouchPhase::Moved) {
                moved = true;
            }
        }
    }
    if (moved) {
        if (x < startingPosition)
            rotateDisk(rotateSpeed * dt);
        else if (x > startingPosition)
            rotateDisk(-rotateSpeed * dt);
        // No frame time (paused): no velocity can be measured, and dividing would give NaN or
        // infinity and leave the disk unable to finish its exit turn.
        if (dt > 0) rotationVelocity = std::clamp((startingPosition - x) / dt, -kMaxSpin, kMaxSpin);
        startingPosition = x;
    }
    // The spin left after a drag decays exponentially.
    if (rotationVelocity != 0) {
        rotateDisk(rotationVelocity / kSpinDecay * dt);
        rotationVelocity -= rotationVelocity / kSpinDecay * dt;
    }
}

} // namespace hl
