/*
 * Keeps ready-made bullets and impact marks and hands them out again in a ring, oldest slots being
 * overwritten without waiting for them to finish. The enemies' pools are built in awake with one
 * equal block per template, while the bike's are built in GameplayStarted from the selected bike's
 * template and rebuilt when that bike changes. fireBullet and setBulletImpact both get their slot
 * from PoolSlots::take, then switch the object off and on to restart it. A mark also remembers
 * what it hit and follows it in lateUpdate. Both kinds are put away in the menus.
 */
#include "ride/BulletPooling.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "progression/InGameData.h"
#include "ride/Bullet.h"
#include "ride/Player.h"
#include "services/Settings.h"

namespace hl {

namespace {
constexpr int kEnemyHolder = 1;
constexpr int kEnemyClasses = 5;

// Without the game data, bike 0 is taken.
int selected_bike() { return InGameData::Instance() ? InGameData::Instance()->selectedBike() : 0; }

GameObject* make_inactive(Scene& scene, const std::string& prefab, Transform& parent) {
    GameObject* go = scene.instantiate(prefab);
    if (!go) return nullptr;
    // Switched off at once, so that a pooled object stays idle until its slot is taken.
    go->setActive(false);
    go->transform().setParent(&parent, false);
    return go;
}
} // namespace

// Returns the slot to use and moves `index` past it, or -1 if there is none. Enemy classes 1 to 5
// each stay in their own block: with 12 slots and a block of 4, class 2 has slots 4 to 7. After 7
// the index is 8, so the next call for class 2 goes back to 4. The classes share one index, so a
// change of class starts at the front of the new block. Other callers go round the whole pool.
int PoolSlots::take(int& index, int count, int holder, int block, int enemyType) {
    if (count <= 0) return -1;
    if (holder == kEnemyHolder && enemyType >= 1 && enemyType <= kEnemyClasses) {
        const int first = (enemyType - 1) * block;
        if (block <= 0 || first + block > count) return -1;
        if (index < first || index >= first + block) index = first;
    } else if (index >= count || index < 0) {
        index = 0;
    }
    return index++;
}

// ---- bullets ----

void BulletPooling::awake() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    if (holder == kEnemyHolder) buildEnemyPool();
}

// Bullets and marks are paired by the same holder value. With no match the bullets get a null pool
// and leave no marks.
BulletImpactPooling* BulletPooling::impactPool() const {
    for (BulletImpactPooling* p : scene().findObjectsOfType<BulletImpactPooling>(true))
        if (p->holder == holder) return p;
    return nullptr;
}

void BulletPooling::build(int count, int templateIndex) {
    // For the bike's pool the index is the bike's number, so bulletObject needs a template at the
    // position of each bike that can be selected.
    if (templateIndex < 0 || templateIndex >= int(bulletObject.size())) {
        Log::error("bullets: no template %d of %zu for holder %d", templateIndex, bulletObject.size(), holder);
        return;
    }
    BulletImpactPooling* impacts = impactPool();
    for (int i = 0; i < count; i++) {
        GameObject* go = make_inactive(scene(), bulletObject[size_t(templateIndex)], transform());
        Bullet* b = go ? go->getComponent<Bullet>() : nullptr;
        if (!b) {
            Log::error("bullets: template %s makes no bullet", bulletObject[size_t(templateIndex)].c_str());
            // Every copy in this call comes from the same template, so the first failure ends the
            // build.
            return;
        }
        b->holder = holder;
        // Classes count from 1, as PoolSlots::take expects, so template 0 makes class 1. The
        // bike's bullets carry 0.
        b->enemyType = holder == kEnemyHolder ? templateIndex + 1 : 0;
        b->bulletImpactPooling.reset(impacts);
        b->player = player;
        b->run = run;
        bulletGOs.emplace_back(go);
        bullets.emplace_back(b);
    }
}

// B bullets of every template, block after block; a pool smaller than its templates builds none.
void BulletPooling::buildEnemyPool() {
    BIEEP = PoolSlots::blockSize(bulletsInPool, int(bulletObject.size()));
    if (BIEEP == 0) {
        Log::error("bullets: the enemies' pool of %d cannot hold one bullet for each of %zu templates; enemies "
                   "fire nothing",
                   bulletsInPool, bulletObject.size());
        return;
    }
    // Building in template order puts the block of class c at (c - 1) * BIEEP, where
    // PoolSlots::take looks for it.
    for (int t = 0; t < int(bulletObject.size()); t++) build(BIEEP, t);
}

void BulletPooling::GameplayStarted() {
    putAway();
    if (holder == kEnemyHolder) return;
    const int bike = selected_bike();
    // The same bike as in the last run keeps its pool, which saves making the bullets again.
    if (!bullets.empty() && previouslySpawnedPool == bike) return;
    for (auto& go : bulletGOs)
        if (go) scene().destroy(*go);
    // Both lists are cleared together because a slot number must mean the same bullet in each.
    // `index` needs no reset, as PoolSlots::take brings one that is out of range back to 0.
    bulletGOs.clear();
    bullets.clear();
    build(bulletsInPool, bike);
    previouslySpawnedPool = bike;
}

// `rot` is a direction to look along, not a set of angles. When no bullet can be had the shot is
// dropped, with a warning only the first time so that steady fire does not flood the log.
void BulletPooling::fireBullet(glm::vec3 startPosition, glm::vec3 rot, float speed, float damage, int enemyType) {
    const int slot = PoolSlots::take(index, int(bullets.size()), holder, BIEEP, enemyType);
    Bullet* b = slot >= 0 ? bullets[size_t(slot)].get() : nullptr;
    if (!b) {
        if (!warnedEmpty_) Log::warning("bullets: holder %d has no bullet for class %d", holder, enemyType);
        warnedEmpty_ = true;
        return;
    }
    GameObject& go = b->gameObject();
    go.setActive(false); // a slot still in flight starts over
    go.transform().setPositionAndRotation(startPosition, lookRotation(rot));
    // Speed and damage are set while the bullet is off, so the new flight never starts with the
    // values of the last one.
    b->speed = speed;
    b->damage = damage;
    go.setActive(true);
}

// Nothing of a run flies on in the menus.
void BulletPooling::update() {
    if (runInMenus(RunOwner::find(run, scene()))) putAway();
}

void BulletPooling::putAway() {
    for (auto& go : bulletGOs)
        if (go && go->activeSelf()) go->setActive(false);
}

int BulletPooling::inUse() const {
    int n = 0;
    // Adds 1 for each bullet that is switched on; one that no longer exists adds 0.
    for (auto& go : bulletGOs) n += go && go->activeSelf();
    return n;
}

// ---- impact marks ----

void BulletImpactPooling::awake() {
    if (!player) player.reset(scene().findObjectOfType<Player>());
    if (holder != kEnemyHolder) return;
    // The slots given to each template, kept because setBulletImpact passes it on to find the
    // block of a class.
    BIIEEP = PoolSlots::blockSize(bulletImpactInPool, int(bulletImpactObject.size()));
    if (BIIEEP == 0) {
        Log::error("impacts: the enemies' pool of %d cannot hold one mark for each of %zu templates; their hits "
                   "leave none",
                   bulletImpactInPool, bulletImpactObject.size());
        return;
    }
    for (int t = 0; t < int(bulletImpactObject.size()); t++) build(BIIEEP, t);
}

void BulletImpactPooling::build(int count, int templateIndex) {
    if (templateIndex < 0 || templateIndex >= int(bulletImpactObject.size())) {
        Log::error("impacts: no template %d of %zu for holder %d", templateIndex, bulletImpactObject.size(), holder);
        return;
    }
    for (int i = 0; i < count; i++) {
        GameObject* go = make_inactive(scene(), bulletImpactObject[size_t(templateIndex)], transform());
        if (!go) {
            Log::error("impacts: no template %s", bulletImpactObject[size_t(templateIndex)].c_str());
            return;
        }
        bulletImpacts.emplace_back(go);
        // One entry is added to each of the four lists even if the mark has no sound or particles,
        // so a slot number fits them all. The null entries are checked when the mark is used.
        BulletMetalImpactSFXs.emplace_back(go->getComponentInChildren<AudioSource>(true));
        BulletImpactParticles.emplace_back(go->getComponentInChildren<ParticleSystem>(true));
        follow_.emplace_back();
    }
}

void BulletImpactPooling::GameplayStarted() {
    putAway();
    if (holder == kEnemyHolder) return;
    const int bike = selected_bike();
    if (!bulletImpacts.empty() && previouslySpawnedPool == bike) return;
    for (auto& go : bulletImpacts)
        if (go) scene().destroy(*go);
    // The four lists are emptied together to keep their slots matched, and with follow_ go the
    // targets of the old marks.
    bulletImpacts.clear();
    BulletMetalImpactSFXs.clear();
    BulletImpactParticles.clear();
    follow_.clear();
    build(bulletImpactInPool, bike);
    previouslySpawnedPool = bike;
}

void BulletImpactPooling::setBulletImpact(GameObject& hitObject, glm::vec3 hitPoint, glm::vec3 hitNormal,
                                          int enemyType) {
    const int slot = PoolSlots::take(index, int(bulletImpacts.size()), holder, BIIEEP, enemyType);
    GameObject* go = slot >= 0 ? bulletImpacts[size_t(slot)].get() : nullptr;
    if (!go) {
        if (!warnedEmpty_) Log::warning("impacts: holder %d has no mark for class %d", holder, enemyType);
        warnedEmpty_ = true;
        return;
    }
    const glm::vec3 at = hitPoint + hitNormal * 0.002f;
    // A zero normal gives no direction to look along, so the mark then keeps the identity
    // rotation.
    const glm::quat facing = glm::dot(hitNormal, hitNormal) > 1e-12f ? lookRotation(hitNormal) : glm::quat(1, 0, 0, 0);
    go->setActive(false);
    go->transform().setLocalScale(glm::vec3(kMarkScale));
    go->transform().setPositionAndRotation(at, facing);
    Follow& f = follow_[size_t(slot)];
    const Transform& t = hitObject.transform();
    f.target.reset(&hitObject);
    // The place is stored in the target's own space, so lateUpdate can find it again after the
    // target moved. On an unturned, unscaled target at z 100, a mark at z 98 is stored as -2, and
    // shows at 148 once the target is at 150.
    f.localPoint = t.inverseTransformPoint(at);
    // The target's rotation is taken out here and multiplied back in by lateUpdate, which gives
    // `facing` again as long as the target has not turned.
    f.localRotation = glm::inverse(t.rotation()) * facing;
    go->setActive(true);
    if (ParticleSystem* ps = BulletImpactParticles[size_t(slot)].get()) ps->play();
    if (AudioSource* s = BulletMetalImpactSFXs[size_t(slot)].get())
        if (Settings::soundOn()) s->play();
}

// Marks ride with what they hit; a mark on something gone from the road goes with it.
void BulletImpactPooling::lateUpdate() {
    if (runInMenus(RunOwner::find(run, scene()))) {
        putAway();
        return;
    }
    for (size_t i = 0; i < follow_.size(); i++) {
        GameObject* mark = bulletImpacts[i].get();
        if (!mark || !mark->activeSelf()) continue;
        GameObject* target = follow_[i].target.get();
        // A mark whose target was destroyed or let go by dereferenceObjects stays where it is
        // until its slot is reused or the pool is put away.
        if (!target) continue;
        if (!target->activeInHierarchy()) {
            mark->setActive(false);
            continue;
        }
        const Transform& t = target->transform();
        mark->transform().setPositionAndRotation(t.transformPoint(follow_[i].localPoint),
                                                 t.rotation() * follow_[i].localRotation);
    }
}

// Lets go of every target in the hierarchy under `parent`. The comparison is with the root of each
// target, so `parent` must itself be a root object; a child passed here matches nothing.
void BulletImpactPooling::dereferenceObjects(GameObject& parent) {
    for (Follow& f : follow_) {
        GameObject* target = f.target.get();
        if (target && &target->transform().root()->gameObject() == &parent) f.target.reset();
    }
}

void BulletImpactPooling::putAway() {
    for (auto& go : bulletImpacts)
        if (go && go->activeSelf()) go->setActive(false);
}

int BulletImpactPooling::inUse() const {
    int n = 0;
    for (auto& go : bulletImpacts) n += go && go->activeSelf();
    return n;
}

} // namespace hl
