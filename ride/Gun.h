#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "world/VehicleType.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

class AudioSource;
class BulletPooling;
class Enemy;
class MeshRenderer;
class ParticleSystem;
class Player;
class VirtualJoystick;

// A vehicle's gun. The bike's gun is aimed with the aim stick (phones), the mouse (desktop) or a
// controller's right stick, fires while held and runs on a heat budget: firing drains it, letting
// go refills it. An enemy's gun aims just ahead of the bike and fires bursts backwards at it with
// a cool-down between them, only from more than 22 units ahead. Bullets come from the pool of the
// gun's holder type.
class Gun : public Component {
public:
    static constexpr float kMuzzleGap = 2;       // bullets start this far beyond the muzzle
    static constexpr float kEnemyFiresAhead = 22; // an enemy fires only from farther ahead of the bike
    static constexpr float kStickDeadZone = 0.15f;

    // Authored.
    VehicleType holderType = VehicleType::player;
    Ref<GameObject> muzzle;                // bullets start 2 units beyond it
    Ref<ParticleSystem> muzzleFlashParticle;
    Gradient gradient;                     // gun colour by cooling reserve (0 overheated, 1 cool)
    Ref<AudioSource> shooting;             // optional firing loop
    Ref<MeshRenderer> gun;                 // the gun model, tinted by heat
    Ref<ParticleSystem> gunSmoke;          // denser when hot
    Ref<GameObject> hackedParticles;       // shown while the carrying enemy is hacked

    // State.
    float bulletFireRate = 15;
    float burstTime = 2; // bike: seconds of fire left; enemy: seconds fired in this burst
    float heatSink = 3;  // bike: cooling reserve; enemy: seconds since the last burst
    float joystickInputX = 0;
    glm::quat gunDirection{1, 0, 0, 0};
    float nextTimeToFire = 0;
    bool isFiring = false; // fired this frame or the last shot is still in its interval

    // References kept.
    Ref<GameObject> holder;
    Ref<BulletPooling> bulletPooling;
    Ref<VirtualJoystick> virtualJoystick;
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    Ref<Enemy> enemy;

    void awake() override;
    void update() override;

    void Shoot();
    void stopShooting();
    // The desktop mouse's aim in [-1, 1] while its left button is held off the UI, else 0.
    float GetMouseInput() const;
    // The desktop mouse's left button is held off the UI: the trigger.
    static bool mouseHeld();
    // The aim angle in degrees about the vertical axis.
    float aimDegrees() const;

private:
    bool findPlayer();
    // The bike's gun in a frame (ride/PlayerGun.cpp).
    void updateBikeGun(Player& bike, float dt);
    bool bikeFiringInput(float& mouse);
    void updateEnemyGun(Player& bike, Enemy& holderEnemy, float dt);
    void orient();
};

} // namespace hl
