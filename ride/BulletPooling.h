#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace hl {

class AudioSource;
class Bullet;
class BulletImpactPooling;
class ParticleSystem;
class Player;

// The slots of a pool used in turn. The enemies' pools (holder 1) hold one block of B objects per
// template, in template order: block t - 1 serves enemy class t. The bike's pools cycle through
// all their objects. A slot is reused whether or not its object is still in flight.
struct PoolSlots {
    // The block size of an enemy pool: `poolSize` split evenly over the templates (0 when the
    // pool is smaller than the number of templates).
    static int blockSize(int poolSize, int templates) { return templates > 0 ? poolSize / templates : 0; }
    // The next slot for `enemyType` with `index` as the pool's cursor (moved past the slot), or -1
    // when the pool has nothing for it.
    static int take(int& index, int count, int holder, int block, int enemyType);
};

// The bullets of one shooter kind (holder 0: the bike, 1: the enemies). The enemies' pool is made
// when created; the bike's pool at the first run start, again only when another bike is ridden.
//
// Author it on an inactive object, set the fields, then activate it.
class BulletPooling : public Component {
public:
    // Authored.
    int holder = 0;
    int bulletsInPool = 0;                  // the bike's pool size; the enemies' whole pool
    std::vector<std::string> bulletObject;  // templates: by bike id (holder 0) or enemy class (holder 1)

    // State.
    std::vector<Ref<GameObject>> bulletGOs;
    std::vector<Ref<Bullet>> bullets; // same order
    int index = 0;
    int previouslySpawnedPool = -1;
    int BIEEP = 0; // bullets per enemy class

    // References kept.
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    void awake() override;
    void update() override;

    void GameplayStarted();
    void fireBullet(glm::vec3 startPosition, glm::vec3 rot, float speed, float damage, int enemyType);
    // Every bullet back in the pool (a run starts, or the menus show).
    void putAway();
    int inUse() const;

private:
    void build(int count, int templateIndex);
    void buildEnemyPool();
    BulletImpactPooling* impactPool() const;
    bool warnedEmpty_ = false;
};

// The impact marks of one shooter kind, kept like the bullets. A mark stays where it hit, on the
// object it hit: it follows that object until the object leaves the road or the slot is reused.
class BulletImpactPooling : public Component {
public:
    static constexpr float kMarkScale = 1.0f / 3;

    // Authored.
    int holder = 0;
    int bulletImpactInPool = 0;
    std::vector<std::string> bulletImpactObject; // templates, as for the bullets

    // State.
    std::vector<Ref<GameObject>> bulletImpacts;
    std::vector<Ref<AudioSource>> BulletMetalImpactSFXs;
    std::vector<Ref<ParticleSystem>> BulletImpactParticles;
    int index = 0;
    int previouslySpawnedPool = -1;
    int BIIEEP = 0; // impacts per enemy class

    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up

    void awake() override;
    void lateUpdate() override;

    void GameplayStarted();
    void setBulletImpact(GameObject& hitObject, glm::vec3 hitPoint, glm::vec3 hitNormal, int enemyType);
    // The marks on `parent` let go of it: they stay where they are when it leaves.
    void dereferenceObjects(GameObject& parent);
    void putAway();
    int inUse() const;

private:
    void build(int count, int templateIndex);
    struct Follow {
        Ref<GameObject> target;
        glm::vec3 localPoint{0};
        glm::quat localRotation{1, 0, 0, 0};
    };
    std::vector<Follow> follow_; // per slot
    bool warnedEmpty_ = false;
};

} // namespace hl
