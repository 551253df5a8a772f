#include "bot/RoadView.h"

#include "engine/core/FindKept.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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

RoadView::PickupKind kind_of(CollectibleType t) {
    switch (t) {
    case CollectibleType::RepairKit: return RoadView::PickupKind::Repair;
    case CollectibleType::FuelTank: return RoadView::PickupKind::Fuel;
    case CollectibleType::Armor: return RoadView::PickupKind::Armor;
    default: return RoadView::PickupKind::Diamond;
    }
}
} // namespace

RoadView::RoadView() {
    laneX.reserve(8);
    obstacles.reserve(128);
    pickups.reserve(64);
    seenVehicles_.reserve(128);
    seenZ_.reserve(128);
    mines_.reserve(64);
    collectibles_.reserve(64);
}

void RoadView::forget() {
    havePrevious_ = false;
    seenVehicles_.clear();
    seenZ_.clear();
}

int RoadView::nearestLane(float x) const {
    int best = 0;
    for (size_t i = 1; i < laneX.size(); i++)
        if (std::fabs(laneX[i] - x) < std::fabs(laneX[size_t(best)] - x)) best = int(i);
    return best;
}

void RoadView::lookAtLanes(Scene& scene) {
    if (!laneX.empty()) return;
    if (GameObject* lanes = scene.find(SkyrendProperties::kLanesName))
        for (Transform* child : lanes->transform().children()) laneX.push_back(child->position().x);
    std::sort(laneX.begin(), laneX.end());
}

void RoadView::look(Scene& scene, const Player& bike, float dt) {
    lookAtLanes(scene);
    const glm::vec3 b = bike.transform().position();
    bikeLateralSpeed = havePrevious_ && dt > 0 ? (b.x - previousBikeX_) / dt : 0;
    bikeForwardSpeed = havePrevious_ && dt > 0 ? (b.z - previousBikeZ_) / dt : bike.currentSpeed;
    // A jump moves the bike far in one frame: nothing seen before it closes at that speed.
    if (havePrevious_ && std::fabs(b.z - previousBikeZ_) > 60) forget();
    bikePosition = b;

    obstacles.clear();
    if (TrafficPooling* traffic = findKept(scene, traffic_)) {
        for (const Ref<TrafficVehicle>& ref : traffic->_trafficVehicles) {
            const TrafficVehicle* v = ref.get();
            if (!v || !v->gameObject().activeInHierarchy()) continue;
            const glm::vec3 p = v->transform().position();
            if (p.z < b.z - kBehind || p.z > b.z + kAhead) continue;
            Obstacle o;
            o.position = p;
            o.vehicle = v;
            if (const auto* box = v->getComponent<BoxCollider>()) o.halfWidth = box->bounds().extents.x;
            // How fast the gap shrinks, from where it was a frame ago.
            auto seen = std::find(seenVehicles_.begin(), seenVehicles_.end(), v);
            if (v->immobilized) {
                o.closing = std::max(bike.currentSpeed, 1.0f); // a wreck stands, whatever pushes it
            } else if (seen != seenVehicles_.end() && havePrevious_ && dt > 0) {
                const float before = seenZ_[size_t(seen - seenVehicles_.begin())] - previousBikeZ_;
                o.closing = (before - (p.z - b.z)) / dt;
            } else {
                o.closing = bike.currentSpeed; // as if it stood still, until it is seen moving
            }
            obstacles.push_back(o);
        }
    }
    // Remember this frame's traffic for the next one.
    seenVehicles_.clear();
    seenZ_.clear();
    for (const Obstacle& o : obstacles) {
        seenVehicles_.push_back(o.vehicle);
        seenZ_.push_back(o.position.z);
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
        o.closing = bike.currentSpeed;
        o.mine = true;
        obstacles.push_back(o);
    }

    pickups.clear();
    collectibles_.clear();
    scene.findObjectsOfType(collectibles_);
    for (Collectible* c : collectibles_) {
        const glm::vec3 p = c->transform().position();
        if (p.z < b.z || p.z > b.z + kAhead) continue;
        pickups.push_back({p, kind_of(c->collectibleType)});
    }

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
                o.closing = e == before && havePrevious_ && dt > 0
                                ? ((beforeZ - previousBikeZ_) - (enemyPosition.z - b.z)) / dt
                                : bike.currentSpeed;
                obstacles.push_back(o);
            }
        }

    previousBikeX_ = b.x;
    previousBikeZ_ = b.z;
    havePrevious_ = true;
}

} // namespace hl
