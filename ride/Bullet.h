#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

#include <glm/glm.hpp>
#include <vector>

namespace hl {

class AudioSource;
class BulletImpactPooling;
class Player;

// One pooled bullet: it flies a fixed distance per physics step along its forward and hits the
// first thing in its way. Each step sweeps a ray over the whole move (and a little behind it, for
// what drove into its path since the last step), so no bullet passes through a vehicle at any
// speed.
class Bullet : public Component {
public:
    static constexpr float kSweepBehind = 3; // covers a closing speed of 150 units per second
    static constexpr int kExplosionForce = 50;
    static constexpr float kMineReach = 110; // mines farther ahead of the bike are not hit

    // Authored.
    int holder = 0; // 0 the bike's, 1 the enemies'
    int enemyType = 0;
    float speed = 15; // per physics step
    float damage = 10;
    float lifeTime = 5;
    float randomPercent = 10; // pitch variation either side of the authored pitch
    Ref<AudioSource> audioSource;
    Ref<BulletImpactPooling> bulletImpactPooling;
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    // State.
    bool hasCollided = false;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

    // A hit on `hit.gameObject` at `hit.point`: ignored by the rules, or damage, a mark and the end.
    void collisionDetected(const RaycastHit& hit);
    void DisableMe();
    // The sound's pitch as authored, before any variation.
    float authoredPitch() const { return authoredPitch_; }

private:
    bool ignores(const GameObject& hit) const;
    void damageTarget(GameObject& hit, const glm::vec3& forward);
    Player* bike();
    float authoredPitch_ = 1;
    // Reused every step; sized when the pool makes the bullet, not when it is first fired (elements,
    // not a reserve, so a copy of the template keeps the room).
    std::vector<RaycastHit> hits_ = std::vector<RaycastHit>(16);
};

} // namespace hl
