// The bike's gun: its aim and fire inputs (mouse on the desktop, the aim stick on phones, a
// controller's right stick and right shoulder anywhere), its heat budget, and the point on the
// bike's box where enemy bullets leave their marks.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UiSystem.h"
#include "ride/CameraScript.h"
#include "ride/Gun.h"
#include "ride/Player.h"
#include "ride/VirtualJoystick.h"
#include "world/Enemy.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
constexpr const char* kFireButton = "rightshoulder";
constexpr const char* kAimAxis = "RightX";

void set_gun_shake(bool on) {
    if (CameraScript* cam = CameraScript::Instance()) cam->gunShake = on;
}
} // namespace

bool Gun::mouseHeld() {
    return Application::isEditor() && Input::getMouseButton(0) && !ui::UiSystem::pointerOverUI();
}

// The pointer's aim: the heading from the muzzle to the point under the pointer at the muzzle's
// height, as an angle about the vertical from straight down the road, in shares of the bike's aim
// range. Aimed so, a bullet passes through what is drawn under the pointer (the camera sits above
// and behind the gun, so the view ray's own heading would miss to the side). A pointer above that
// height's horizon aims along the view ray.
float Gun::GetMouseInput() const {
    if (!mouseHeld()) return 0;
    const Camera* cam = Camera::main();
    const Player* bike = player.get();
    if (!cam || !bike || bike->tuning.gunRotationRange <= 0) return 0;
    const glm::vec2 m = Input::mousePosition();
    const glm::vec3 eye = cam->screenToWorldPoint({m.x, m.y, cam->nearClipPlane});
    const glm::vec3 ray = cam->screenToWorldPoint({m.x, m.y, cam->farClipPlane}) - eye;
    if (ray.z <= 0) return 0;
    const glm::vec3 from = muzzle ? muzzle->transform().position() : transform().position();
    glm::vec2 heading{ray.x, ray.z};
    if (ray.y < 0 && eye.y > from.y) {
        const glm::vec3 at = eye + ray * ((from.y - eye.y) / ray.y);
        if (at.z > from.z + 1) heading = {at.x - from.x, at.z - from.z};
    }
    const float a = glm::degrees(std::atan2(heading.x, heading.y));
    return std::clamp(a / bike->tuning.gunRotationRange, -1.0f, 1.0f);
}

// Whether the trigger is held this frame: the mouse on the desktop, the aim stick on phones, the
// controller's right shoulder anywhere. The aim input follows what is held.
bool Gun::bikeFiringInput(float& mouse) {
    const bool mouseDown = mouseHeld();
    mouse = mouseDown ? GetMouseInput() : 0;
    if (!virtualJoystick && !Application::isEditor())
        if (GameObject* stick = scene().findWithTag(VirtualJoystick::kTag))
            virtualJoystick.reset(stick->getComponent<VirtualJoystick>());
    VirtualJoystick* stick = Application::isEditor() ? nullptr : virtualJoystick.get();
    const bool stickHeld = stick && stick->isPressed;
    const bool padHeld = Input::controllerButton(kFireButton);
    const float padAim = Input::controllerAxis(kAimAxis);
    if (stickHeld) joystickInputX = stick->InputVector().x;
    else if (padHeld || std::fabs(padAim) > kStickDeadZone) joystickInputX = std::clamp(padAim, -1.0f, 1.0f);
    if (mouseDown) joystickInputX = mouse;
    return mouseDown || stickHeld || padHeld;
}

void Gun::updateBikeGun(Player& bike, float dt) {
    if (bike.immobilized) {
        stopShooting();
        return;
    }
    float mouse = 0;
    const bool firing = bikeFiringInput(mouse);
    const float fullBurst = bike.burstTime, fullSink = bike.heatSink;

    // Firing drains the burst and the cooling reserve together; an empty burst holds both while
    // the trigger stays held.
    if (firing) {
        if (burstTime > 0) {
            burstTime = std::clamp(burstTime - dt, 0.0f, fullBurst);
            heatSink = fullBurst > 0 ? fullSink * burstTime / fullBurst : 0;
            if (Time::time() > nextTimeToFire) {
                Shoot();
                set_gun_shake(true);
            }
        } else {
            stopShooting();
            set_gun_shake(false);
        }
    } else {
        // Let go: both refill at one second of reserve per second.
        if (std::fabs(Input::controllerAxis(kAimAxis)) <= kStickDeadZone)
            joystickInputX = lerp(joystickInputX, 0, 3 * dt);
        stopShooting();
        set_gun_shake(false);
        if (heatSink < fullSink) {
            heatSink = std::clamp(heatSink + dt, 0.0f, fullSink);
            burstTime = fullSink > 0 ? fullBurst * heatSink / fullSink : fullBurst;
        }
    }

    // Heat shows on the gun: its tint, its smoke, the HUD's burst bar.
    const float cool = fullSink > 0 ? heatSink / fullSink : 1;
    if (MeshRenderer* model = gun.get()) {
        const glm::vec4 c = gradient.evaluate(cool);
        model->color = c;
        if (model->emissive()) model->emissionColor = glm::vec3(c) * 1.5f;
    }
    bike.currentBurstTime = burstTime;
    if (ParticleSystem* smoke = gunSmoke.get()) smoke->emissionRate = 8 - 8 * cool;

    // Aim: the mouse's share of the range on the desktop, else the stick's or the controller's.
    const float range = bike.tuning.gunRotationRange;
    const float a = joystickInputX * range;
    gunDirection = quatFromEuler({0, a, 0});
    orient();
}

glm::vec3 Player::PointOnBounds(glm::vec3 dir) const {
    const float len = glm::length(dir);
    const glm::vec3 d = len > 0 ? dir / len : glm::vec3(0, 0, 1);
    const BoxCollider* box = boxCollider.get();
    if (!box) box = getComponent<BoxCollider>();
    const glm::vec3 e = box ? box->bounds().extents : glm::vec3(0.5f);
    // A direction along the front face (or behind it) never reaches the face: the mark goes on the
    // face's centre line.
    if (d.z <= 1e-3f) return {0, 0, e.z};
    return {e.z * d.x / d.z, 0, e.z};
}

void Player::setActiveEnemy(Enemy* enemy) { activeEnemy.reset(enemy); }

} // namespace hl
