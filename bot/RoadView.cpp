/*
 * Turns the scene around the bike into plain lists of lanes, obstacles and pickups, plus the state
 * of the enemy. look() does the work once a frame: it measures speeds by comparing positions with
 * those kept from the previous call, fills the public lists, then stores the new positions for the
 * next call. Traffic, mines and the enemy's body all end up in one obstacle list, each with a
 * closing speed. A forgotten or missing previous frame makes those speeds fall back on the bike's
 * own.
 */
#include "bot/RoadView.h"

#include "engine/core/FindKept.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "ride/Gun.h"
#include "ride/Player.h"
#include "world/Collectible.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/Mine.h"
#include "world/SkyrendProperties.h"
#include "world/TrafficPooling.h"
#include "world/TrafficVehicle.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
constexpr float kMineHalfWidth = 1.2f;

// Anything that is not a repair kit, fuel tank or armor counts as a diamond, so a new collectible
// type lands there unless it gets its own case.
RoadView::PickupKind kind_of(CollectibleType t) {
    switch (t) {
    case CollectibleType::RepairKit: return RoadView::PickupKind::Repair;
    case CollectibleType::FuelTank: return RoadView::PickupKind::Fuel;
    case CollectibleType::Armor: return RoadView::PickupKind::Armor;
    default: return RoadView::PickupKind::Diamond;
    }
}
} // namespace

// Room is set aside once; the lists are later cleared, which keeps their capacity, so ordinary
// frames need not allocate.
RoadView::RoadView() {
    laneX.reserve(8);
    obstacles.reserve(128);
    pickups.reserve(64);
    seenVehicles_.reserve(128);
    seenZ_.reserve(128);
    seenClosing_.reserve(128);
    mines_.reserve(64);
    collectibles_.reserve(64);
}

// Lanes and the public lists stay as they are. With havePrevious_ false, the next look() takes
// forward and closing speeds from bike.currentSpeed and lateral speed as 0.
void RoadView::forget() {
    havePrevious_ = false;
    seenVehicles_.clear();
    seenZ_.clear();
    seenClosing_.clear();
}

// A tie goes to the lower index, the left lane: with lanes at 0 and 4, x = 2 gives 0. With no
// lanes it still returns 0, so check laneX before indexing with the result.
int RoadView::nearestLane(float x) const {
    int best = 0;
    for (size_t i = 1; i < laneX.size(); i++)
        if (std::fabs(laneX[i] - x) < std::fabs(laneX[size_t(best)] - x)) best = int(i);
    return best;
}

void RoadView::lookAtLanes(Scene& scene) {
    // Read once and kept, even across forget(). While the list is empty the search is repeated on
    // each look.
    if (!laneX.empty()) return;
    if (GameObject* lanes = scene.find(SkyrendProperties::kLanesName))
        for (Transform* child : lanes->transform().children()) laneX.push_back(child->position().x);
    std::sort(laneX.begin(), laneX.end());
}

void RoadView::look(Scene& scene, const Player& bike, float dt) {
    lookAtLanes(scene);
    const glm::vec3 b = bike.transform().position();
    // Bodies move on the physics steps, and a frame may have none (50 steps a second under 60
    // frames): such a frame keeps the speeds seen before instead of reading them as standing still.
    const float stepped = Time::fixedTime() - previousFixedTime_;
    // The y comparison is always true, so only x and z decide. A bike that moved without a physics
    // step is not still, and its speeds are then measured over dt.
    const bool still = havePrevious_ && stepped <= 0 && b == glm::vec3(previousBikeX_, b.y, previousBikeZ_);
    const float elapsed = stepped > 0 ? stepped : dt;
    if (!still) {
        bikeLateralSpeed = havePrevious_ && elapsed > 0 ? (b.x - previousBikeX_) / elapsed : 0;
        bikeForwardSpeed = havePrevious_ && elapsed > 0 ? (b.z - previousBikeZ_) / elapsed : bike.currentSpeed;
    }
    // A jump moves the bike far in one frame: nothing seen before it closes at that speed.
    if (havePrevious_ && std::fabs(b.z - previousBikeZ_) > 60) forget();
    bikePosition = b;

    obstacles.clear();
    if (TrafficPooling* traffic = findKept(scene, traffic_)) {
        for (const Ref<TrafficVehicle>& ref : traffic->_trafficVehicles) {
            const TrafficVehicle* v = ref.get();
            if (!v || !v->gameObject().activeInHierarchy()) continue;
            const glm::vec3 p = v->transform().position();
            // The same window, 6 behind to 220 ahead, is used for mines and the enemy's body.
            if (p.z < b.z - kBehind || p.z > b.z + kAhead) continue;
            Obstacle o;
            o.position = p;
            o.vehicle = v;
            if (const auto* box = v->getComponent<BoxCollider>()) o.halfWidth = box->bounds().extents.x;
            // How fast the gap shrinks, from where it was a frame ago.
            auto seen = std::find(seenVehicles_.begin(), seenVehicles_.end(), v);
            // Comes before the measured cases so that a shoved wreck's own motion is ignored. The
            // floor of 1 keeps it approaching even when the bike has stopped.
            if (v->immobilized) {
                o.closing = std::max(bike.currentSpeed, 1.0f); // a wreck stands, whatever pushes it
            } else if (seen != seenVehicles_.end() && havePrevious_ && still) {
                o.closing = seenClosing_[size_t(seen - seenVehicles_.begin())];
            } else if (seen != seenVehicles_.end() && havePrevious_ && elapsed > 0) {
                // Gaps are relative to the bike in both frames, so its own motion is included: a
                // gap of 50 shrinking to 49.4 over 0.02 s closes at 30 units a second.
                const float before = seenZ_[size_t(seen - seenVehicles_.begin())] - previousBikeZ_;
                o.closing = (before - (p.z - b.z)) / elapsed;
            } else {
                o.closing = bike.currentSpeed; // as if it stood still, until it is seen moving
            }
            obstacles.push_back(o);
        }
    }
    // Remember this frame's traffic for the next one.
    seenVehicles_.clear();
    seenZ_.clear();
    seenClosing_.clear();
    // Must run before mines and the enemy are added, while the list holds vehicles only. One that
    // left the window is dropped here and starts afresh if it returns.
    for (const Obstacle& o : obstacles) {
        seenVehicles_.push_back(o.vehicle);
        seenZ_.push_back(o.position.z);
        seenClosing_.push_back(o.closing);
    }

    mines_.clear();
    scene.findObjectsOfType(mines_);
    for (Mine* m : mines_) {
        if (m->isHacked || !m->colliderEnabled()) continue;
        const glm::vec3 p = m->transform().position();
        if (p.z < b.z - kBehind || p.z > b.z + kAhead) continue;
        Obstacle o;
        o.position = p;
        o.halfWidth = kMineHalfWidth;
        // A mine is taken as standing still, so it closes at the bike's speed and needs no memory
        // from frame to frame.
        o.closing = bike.currentSpeed;
        o.mine = true;
        obstacles.push_back(o);
    }

    pickups.clear();
    collectibles_.clear();
    scene.findObjectsOfType(collectibles_);
    for (Collectible* c : collectibles_) {
        const glm::vec3 p = c->transform().position();
        // No kBehind allowance here: a pickup is dropped as soon as the bike has passed it, while
        // an obstacle beside or just behind still counts.
        if (p.z < b.z || p.z > b.z + kAhead) continue;
        pickups.push_back({p, kind_of(c->collectibleType)});
    }

    // Saved before the fields are overwritten. The old pointer is only compared, never followed,
    // so it does not matter whether that enemy still exists.
    const Enemy* before = enemy;
    const float beforeZ = enemyPosition.z;
    enemy = nullptr;
    enemyHealthShare = 0;
    enemyFiring = false;
    if (EnemySpawnManager* enemies = findKept(scene, enemies_))
        if (const Enemy* e = enemies->liveEnemy()) {
            enemy = e;
            enemyPosition = e->transform().position();
            enemyHealthShare = e->health > 0 ? e->currentHealth / e->health : 0;
            if (const Gun* gun = e->gameObject().getComponentInChildren<Gun>()) enemyFiring = gun->isFiring;
            // Its body is in the way like any vehicle's.
            if (enemyPosition.z > b.z - kBehind && enemyPosition.z < b.z + kAhead) {
                Obstacle o;
                o.position = enemyPosition;
                if (const auto* box = e->getComponent<BoxCollider>()) o.halfWidth = box->bounds().extents.x;
                // The same three cases as for traffic: a still frame repeats the last speed, a
                // known enemy is measured, and a new one is assumed to stand.
                if (e == before && havePrevious_ && still) o.closing = enemyClosing_;
                else if (e == before && havePrevious_ && elapsed > 0)
                    o.closing = ((beforeZ - previousBikeZ_) - (enemyPosition.z - b.z)) / elapsed;
                else o.closing = bike.currentSpeed;
                enemyClosing_ = o.closing;
                obstacles.push_back(o);
            }
        }

    // Stored last, because the closing speeds above need the bike's old position.
    previousBikeX_ = b.x;
    previousBikeZ_ = b.z;
    previousFixedTime_ = Time::fixedTime();
    havePrevious_ = true;
}

} // namespace hl
