#include "bot/RidePilot.h"

#include "engine/core/GameObject.h"
#include "engine/input/BotInputSource.h"
#include "engine/render/Camera.h"
#include "ride/Player.h"
#include "world/Enemy.h"
#include "world/LevelManager.h"
#include "world/TrafficVehicle.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
constexpr float kNever = 1e6f;
constexpr float kBikeLength = 3;
constexpr float kPickupHalfWidth = 1.4f;
// The ability keys, in the order of Player::Ability.
constexpr const char* kAbilityKeys[5] = {"H", "Q", "Space", "E", "F"};
constexpr int kHack = 0, kEmp = 1, kTimeTravel = 2, kShield = 3, kMissile = 4;

float share(float part, float whole) { return whole > 0 ? part / whole : 0; }

bool wants(const LevelManager* level, int LevelManager::*field) {
    return level && level->countsObjectives() && level->*field > 0;
}
} // namespace

RidePilot::RidePilot(AutopilotStyle style, const AutopilotTuning& tuning, uint32_t seed)
    : style_(style), tuning_(tuning), random_(seed) {}

void RidePilot::letGo(BotInputSource& hands) {
    hands.releaseAll();
    target_ = -1;
    firing_ = boostHeld_ = false;
    boostHeldFor_ = 0;
    tapped_.fill(false);
}

float RidePilot::secondsClear(const RoadView& view, float x) const {
    float soonest = kNever;
    for (const RoadView::Obstacle& o : view.obstacles) {
        if (std::fabs(o.position.x - x) > o.halfWidth + tuning_.bikeHalfWidth + tuning_.sideMargin) continue;
        const float dz = o.position.z - view.bikePosition.z;
        if (dz < -kBikeLength) continue; // behind: it is not in the way
        float t = kNever;
        if (dz < kBikeLength) t = 0;     // alongside
        else if (o.closing > 0.5f) t = (dz - kBikeLength) / o.closing;
        soonest = std::min(soonest, t);
    }
    return soonest;
}

float RidePilot::pickupValue(const RoadView& view, const Player& bike, const LevelManager* level, float x,
                             float clearFor) const {
    // Only what the bike reaches before the first thing in the lane.
    const float reach = std::min(tuning_.pickupReach, clearFor >= kNever ? kNever : clearFor * std::max(bike.currentSpeed, 1.0f));
    const bool diamondsWanted = wants(level, &LevelManager::collectDiamonds);
    float value = 0;
    for (const RoadView::Pickup& p : view.pickups) {
        if (std::fabs(p.position.x - x) > kPickupHalfWidth) continue;
        const float dz = p.position.z - view.bikePosition.z;
        if (dz < 2 || dz > reach) continue;
        float v = 0;
        switch (p.kind) {
        case RoadView::PickupKind::Fuel:
            if (share(bike.currentFuel, bike.fuel) < tuning_.fuelWantedShare || wants(level, &LevelManager::collectFuelCan))
                v = tuning_.fuelValue;
            break;
        case RoadView::PickupKind::Repair:
            if (share(bike.currentHealth, bike.health) < tuning_.repairWantedShare ||
                wants(level, &LevelManager::collectHealthPack))
                v = tuning_.repairValue;
            break;
        case RoadView::PickupKind::Armor: v = tuning_.armorValue; break;
        case RoadView::PickupKind::Diamond: v = diamondsWanted ? tuning_.diamondObjectiveValue : tuning_.diamondValue; break;
        }
        value += v * (1 - 0.5f * dz / std::max(tuning_.pickupReach, 1.0f));
    }
    return value;
}

void RidePilot::chooseLaneCarefully(const RoadView& view, const Player& bike, const LevelManager* level) {
    const int lanes = int(view.laneX.size());
    const int here = view.nearestLane(view.bikePosition.x);
    if (target_ < 0 || target_ >= lanes) target_ = here;
    std::array<float, 16> clear{};
    for (int i = 0; i < lanes && i < 16; i++) clear[size_t(i)] = secondsClear(view, view.laneX[size_t(i)]);
    const bool enemyAhead = view.enemy && view.enemyPosition.z > view.bikePosition.z;
    float best = -kNever;
    int bestLane = target_;
    for (int i = 0; i < lanes && i < 16; i++) {
        // The lanes on the way must stay open long enough to cross them.
        bool reachable = true;
        for (int j = std::min(i, here); j <= std::max(i, here); j++)
            if (j != here && clear[size_t(j)] < tuning_.crossSeconds) reachable = false;
        if (!reachable) continue;
        const float safe = std::min(clear[size_t(i)], tuning_.dangerSeconds * 2);
        float score = safe * 10 - float(std::abs(i - here)) * tuning_.laneChangeCost;
        if (i == target_) score += tuning_.laneStickiness;
        if (safe >= tuning_.dangerSeconds) score += pickupValue(view, bike, level, view.laneX[size_t(i)], clear[size_t(i)]);
        // Out of the line of the sentient's fire, which shoots back down its own lane.
        if (enemyAhead && std::fabs(view.laneX[size_t(i)] - view.enemyPosition.x) < 1.5f) score -= 6;
        if (score > best) {
            best = score;
            bestLane = i;
        }
    }
    target_ = bestLane;
}

void RidePilot::chooseLaneRecklessly(const RoadView& view, float dt) {
    const int lanes = int(view.laneX.size());
    const int here = view.nearestLane(view.bikePosition.x);
    if (target_ < 0 || target_ >= lanes) target_ = here;
    // Rams the nearest traffic ahead; weaves when there is none to ram.
    float nearest = tuning_.ramReach;
    int ram = -1;
    for (const RoadView::Obstacle& o : view.obstacles) {
        const float dz = o.position.z - view.bikePosition.z;
        if (o.mine || !o.vehicle || o.vehicle->immobilized || dz < kBikeLength || dz > nearest) continue;
        nearest = dz;
        ram = view.nearestLane(o.position.x);
    }
    weaveLeft_ -= dt;
    if (ram >= 0) {
        target_ = ram;
        return;
    }
    if (weaveLeft_ > 0) return;
    weaveLeft_ = tuning_.weaveSeconds;
    const int step = (random_() & 1) ? 1 : -1;
    target_ = std::clamp(here + step, 0, lanes - 1);
    if (target_ == here) target_ = std::clamp(here - step, 0, lanes - 1);
}

void RidePilot::steer(const RoadView& view, BotInputSource& hands) {
    bool left = false, right = false;
    if (target_ >= 0 && target_ < int(view.laneX.size())) {
        const float off = view.laneX[size_t(target_)] - view.bikePosition.x - view.bikeLateralSpeed * tuning_.steerLead;
        right = off > tuning_.steerDeadband;
        left = off < -tuning_.steerDeadband;
    }
    hands.holdKey("A", left);
    hands.holdKey("D", right);
}

void RidePilot::setSpeed(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands,
                         float dt) {
    const float here = secondsClear(view, view.bikePosition.x);
    const float there = target_ >= 0 ? secondsClear(view, view.laneX[size_t(target_)]) : here;
    bool boost = false, brake = false;
    if (style_ == AutopilotStyle::Reckless) {
        boost = true;
    } else {
        // Clear far enough ahead in the lane it rides, and the lane it steers for as well.
        float nearest = kNever;
        for (const RoadView::Obstacle& o : view.obstacles)
            if (std::fabs(o.position.x - view.bikePosition.x) < o.halfWidth + tuning_.bikeHalfWidth + tuning_.sideMargin &&
                o.position.z > view.bikePosition.z)
                nearest = std::min(nearest, o.position.z - view.bikePosition.z);
        const bool inLevel = level && level->countsObjectives();
        const bool hurry = inLevel && (level->travelDistance > 0 || level->maintainTopSpeedTime > 0);
        const float needClear = hurry ? tuning_.boostClearAhead : tuning_.boostClearAhead * 1.5f;
        boost = nearest > needClear && there > tuning_.dangerSeconds * 1.5f;
        brake = here < tuning_.brakeSeconds && there < tuning_.brakeSeconds;
    }
    // The tank: it boosts from the press until the key goes up or the tank is empty, so an empty
    // tank needs the key let go, and a new press once the bar has filled again.
    const float tank = share(bike.currentBoostTime, bike.tuning.boostTime);
    if (boostHeld_) {
        boostHeldFor_ += dt;
        if (!boost || (!bike.isBoosting && boostHeldFor_ > 0.2f)) boostHeld_ = false;
    } else if (boost && tank > 0.9f) {
        boostHeld_ = true;
        boostHeldFor_ = 0;
    }
    hands.holdKey("LeftShift", boostHeld_);
    hands.holdKey("S", brake && !boostHeld_);
}

bool RidePilot::aimAt(glm::vec3 world, BotInputSource& hands) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const glm::vec3 s = cam->worldToScreenPoint(world);
    const glm::ivec2 size = Camera::screenSize();
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(size.x) || s.y > float(size.y)) return false;
    hands.pointAt({s.x, s.y});
    return true;
}

void RidePilot::fight(const RoadView& view, const Player& bike, BotInputSource& hands) {
    const float range = bike.tuning.gunRotationRange;
    bool target = false;
    glm::vec3 aim{0};
    if (view.enemy) {
        const glm::vec3 d = view.enemyPosition - view.bikePosition;
        const float angle = glm::degrees(std::atan2(std::fabs(d.x), std::max(d.z, 0.01f)));
        if (d.z > kBikeLength && d.z < tuning_.fireReach && angle < range) {
            target = true;
            aim = view.enemyPosition + glm::vec3(0, 0.6f, 0);
        }
    }
    // Boxed in, or riding to ram: the traffic ahead in its own lane.
    const bool boxed = style_ == AutopilotStyle::Careful && secondsClear(view, view.bikePosition.x) < tuning_.brakeSeconds &&
                       target_ >= 0 && secondsClear(view, view.laneX[size_t(target_)]) < tuning_.brakeSeconds;
    if (!target && (boxed || style_ == AutopilotStyle::Reckless)) {
        float nearest = 60;
        for (const RoadView::Obstacle& o : view.obstacles) {
            const float dz = o.position.z - view.bikePosition.z;
            if (!o.vehicle || o.vehicle->immobilized || dz < kBikeLength || dz > nearest) continue;
            if (std::fabs(o.position.x - view.bikePosition.x) > o.halfWidth + tuning_.bikeHalfWidth) continue;
            nearest = dz;
            aim = o.position + glm::vec3(0, 0.6f, 0);
            target = true;
        }
    }
    // The heat bar: lets go before the burst is spent, fires again once it has cooled.
    const float heat = share(bike.currentBurstTime, bike.burstTime);
    if (firing_ && heat < tuning_.heatStop) firing_ = false;
    else if (!firing_ && heat >= tuning_.heatResume) firing_ = true;
    const bool shoot = target && firing_ && aimAt(aim, hands);
    hands.holdPointer(shoot);
}

void RidePilot::tap(int ability, BotInputSource& hands) {
    hands.holdKey(kAbilityKeys[ability], true);
    tapped_[size_t(ability)] = true;
    taps_[size_t(ability)]++;
}

void RidePilot::useAbilities(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands) {
    // A tap is one frame down, then up.
    for (int a = 0; a < 5; a++)
        if (tapped_[size_t(a)]) {
            hands.holdKey(kAbilityKeys[a], false);
            tapped_[size_t(a)] = false;
            return; // one at a time, and never on the frame a key went up
        }
    if (style_ != AutopilotStyle::Careful || bike.timeTravelling) return;
    using A = Player::Ability;
    const float dz = view.enemy ? view.enemyPosition.z - view.bikePosition.z : -1;
    const bool enemyAhead = dz > 0;
    const float health = share(bike.currentHealth, bike.health);
    const bool boxed = secondsClear(view, view.bikePosition.x) < tuning_.brakeSeconds &&
                       (target_ < 0 || secondsClear(view, view.laneX[size_t(target_)]) < tuning_.brakeSeconds);
    if (enemyAhead) {
        if (bike.abilityAvailable(A::Shield) && !bike.shieldUp() &&
            (health < tuning_.shieldBelowHealth || wants(level, &LevelManager::shield)))
            return tap(kShield, hands);
        if (bike.abilityAvailable(A::Missile) && !bike.missileInFlight() &&
            (view.enemyHealthShare > tuning_.missileAboveHealth || wants(level, &LevelManager::destroySentientByMissile)))
            return tap(kMissile, hands);
        if (bike.abilityAvailable(A::Emp) && !bike.empActive() && dz < tuning_.empReach &&
            (view.enemyHealthShare > tuning_.missileAboveHealth || wants(level, &LevelManager::destroySentientByShockwave)))
            return tap(kEmp, hands);
        if (bike.abilityAvailable(A::Hacktivist) && !view.enemy->hacked() &&
            (health < tuning_.hackBelowHealth || wants(level, &LevelManager::hackOnSentient)))
            return tap(kHack, hands);
    }
    if (boxed) {
        // Mines in the way are defused; anything else is blown aside.
        bool mineAhead = false;
        for (const RoadView::Obstacle& o : view.obstacles)
            if (o.mine && o.position.z > view.bikePosition.z && o.position.z - view.bikePosition.z < Player::kMinesAheadReach)
                mineAhead = true;
        if (mineAhead && bike.abilityAvailable(A::Hacktivist)) return tap(kHack, hands);
        if (bike.abilityAvailable(A::Emp) && !bike.empActive()) return tap(kEmp, hands);
    }
    if (wants(level, &LevelManager::hackOnMine) && bike.abilityAvailable(A::Hacktivist))
        for (const RoadView::Obstacle& o : view.obstacles)
            if (o.mine && o.position.z > view.bikePosition.z) return tap(kHack, hands);
    // A jump of a thousand metres pays where distance is what is asked, or as free distance on an
    // endless ride with the road ahead clear.
    if (bike.abilityAvailable(A::TimeTravel) && !enemyAhead) {
        const bool inLevel = level && level->countsObjectives();
        const bool pays = inLevel ? (level->travelDistance > tuning_.timeTravelDistance || level->travelTime > 0)
                                  : secondsClear(view, view.bikePosition.x) > tuning_.dangerSeconds * 2;
        if (pays) return tap(kTimeTravel, hands);
    }
}

void RidePilot::ride(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands,
                     float dt) {
    if (style_ == AutopilotStyle::Idle || view.laneX.empty()) {
        hands.releaseAll();
        return;
    }
    if (style_ == AutopilotStyle::Careful) chooseLaneCarefully(view, bike, level);
    else chooseLaneRecklessly(view, dt);
    steer(view, hands);
    setSpeed(view, bike, level, hands, dt);
    fight(view, bike, hands);
    useAbilities(view, bike, level, hands);
}

} // namespace hl
