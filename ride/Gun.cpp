/*
 * Aims and fires for both kinds of vehicle; holderType picks the branch, the source of the numbers
 * and the pool. Each frame of a running run, update looks for the bike and the pool if it lacks
 * them, then runs the branch; an enemy's gun turns to its aim and may call Shoot. nextTimeToFire,
 * set by Shoot, spaces the shots, while burstTime and heatSink time an enemy's bursts.
 */
#include "ride/Gun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "ride/BulletPooling.h"
#include "ride/Player.h"
#include "services/Settings.h"
#include "world/Enemy.h"

#include <algorithm>
#include <cmath>

namespace hl {

void Gun::awake() {
    findPlayer();
    if (!shooting) shooting.reset(getComponent<AudioSource>());
    if (ParticleSystem* flash = muzzleFlashParticle.get()) flash->stop();
    if (!holder) {
        Transform* root = transform().root();
        holder.reset(&root->gameObject());
    }
    if (holderType == VehicleType::enemy) {
        if (!enemy && holder) enemy.reset(holder->getComponent<Enemy>());
        if (Enemy* e = enemy.get()) bulletFireRate = e->bulletFireRate;
        burstTime = heatSink = 0;
    } else if (Player* bike = player.get()) {
        bulletFireRate = bike->tuning.bulletFireRate;
        burstTime = bike->burstTime;
        heatSink = bike->heatSink;
    }
}

bool Gun::findPlayer() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    return bool(player);
}

float Gun::aimDegrees() const {
    // For a pure yaw, y and w are the sine and cosine of half the angle, hence the doubling; 300
    // comes back as -60.
    const float yaw = glm::degrees(2.0f * std::atan2(gunDirection.y, gunDirection.w));
    return yaw > 180 ? yaw - 360 : yaw;
}

void Gun::update() {
    if (!runRunning(RunOwner::find(run, scene()))) return;
    if (!findPlayer()) return;
    if (!bulletPooling) {
        static std::vector<BulletPooling*> pools; // kept: a gun looking again allocates nothing
        pools.clear();
        scene().findObjectsOfType(pools);
        for (BulletPooling* p : pools)
            if (p->holder == int(holderType)) bulletPooling.reset(p);
    }
    const float dt = Time::deltaTime();
    if (holderType == VehicleType::enemy) {
        if (Enemy* e = enemy.get()) updateEnemyGun(*player, *e, dt);
    } else {
        updateBikeGun(*player, dt);
    }
    // Stays true for one shot interval after the last shot, so it does not flicker between the
    // shots of a burst.
    isFiring = Time::time() <= nextTimeToFire;
}

// Aims at a point just ahead of the bike; silent while stopped or hacked; waits out its cool-down,
// then fires a burst when it is far enough ahead.
void Gun::updateEnemyGun(Player& bike, Enemy& e, float dt) {
    if (e.immobilized) {
        stopShooting();
        if (GameObject* h = hackedParticles.get(); h && h->activeSelf()) h->setActive(false);
        return;
    }
    const glm::vec3 b = bike.transform().position();
    const glm::vec3 h = holder ? holder->transform().position() : transform().position();
    // Leads by a fifth of the speed above the minimum: 20 over it aims 4 units ahead.
    const float leadZ = b.z + (bike.currentSpeed - bike.tuning.minimumSpeed) / 5;
    // An enemy straight ahead of the aim point gets 0; one 10 further in both x and z gets 90 - 45
    // = 45.
    float a = 90 - glm::degrees(std::atan2(h.z - leadZ, h.x - b.x));
    a = std::clamp(a, -e.gunRotationRange, e.gunRotationRange);
    gunDirection = quatFromEuler({0, a, 0});
    orient();

    // Tested after orient and before the cool-down: a hacked gun still follows the bike, but its
    // heatSink stands still.
    if (e.hacked()) {
        stopShooting();
        if (GameObject* hp = hackedParticles.get()) hp->setActive(true);
        return;
    }
    if (GameObject* hp = hackedParticles.get(); hp && hp->activeSelf()) hp->setActive(false);
    // With e.heatSink 2 and e.burstTime 1, the gun is silent for two seconds, fires for one, then
    // both counters restart from 0. A burst broken off because the bike came too near keeps its
    // burstTime and later goes on with the rest.
    heatSink += dt;
    if (h.z > b.z + kEnemyFiresAhead && heatSink > e.heatSink && burstTime < e.burstTime && !bike.immobilized) {
        burstTime += dt;
        if (Time::time() > nextTimeToFire) Shoot();
    } else {
        stopShooting();
        if (heatSink > e.heatSink && burstTime > e.burstTime) burstTime = heatSink = 0;
    }
}

// Whatever the vehicle's heading and roll, the gun points down the road turned by its aim.
void Gun::orient() { transform().setRotation(gunDirection); }

void Gun::Shoot() {
    // A rate of 8 gives 0.125 s between shots; zero or less falls back to one shot a second
    // instead of dividing by it.
    nextTimeToFire = Time::time() + (bulletFireRate > 0 ? 1 / bulletFireRate : 1);
    if (ParticleSystem* flash = muzzleFlashParticle.get()) flash->play();
    if (AudioSource* s = shooting.get())
        if (!s->isPlaying() && Settings::soundOn()) s->play();
    BulletPooling* pool = bulletPooling.get();
    if (!pool) return;
    const glm::vec3 from = muzzle ? muzzle->transform().position() : transform().position();
    const glm::vec3 forward = transform().forward();
    if (holderType == VehicleType::enemy) {
        Enemy* e = enemy.get();
        if (!e) return;
        // updateEnemyGun turns the gun's forward away from the bike, so the bullet starts and
        // flies along -forward.
        pool->fireBullet(from - forward * kMuzzleGap, -forward, e->bulletSpeed, e->bulletDamage, int(e->enemyType));
    } else if (Player* bike = player.get()) {
        pool->fireBullet(from + forward * kMuzzleGap, forward, bike->tuning.bulletSpeed, bike->bulletDamage,
                         int(EnemyType::None));
    }
}

// An enemy's gun calls this on its silent frames too, so it stops only what is still playing.
void Gun::stopShooting() {
    if (ParticleSystem* flash = muzzleFlashParticle.get())
        if (flash->isPlaying()) flash->stop();
    if (AudioSource* s = shooting.get())
        if (s->isPlaying()) s->stop();
}

} // namespace hl
