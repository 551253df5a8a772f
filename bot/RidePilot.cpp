#include "bot/RidePilot.h"

#include "engine/core/GameObject.h"
#include "engine/input/BotInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "ride/BikeAbilities.h"
#include "ride/Player.h"
#include "services/Settings.h"
#include "world/Enemy.h"
#include "world/LevelManager.h"
#include "world/TrafficVehicle.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
constexpr float kNever = 1e6f;
constexpr float kBikeLength = 3;
constexpr float kNearAhead = 8;
constexpr float kPinnedSpeed = 3;   // units a second along the road under which the bike is held
constexpr float kPinnedSeconds = 1;
constexpr float kPickupHalfWidth = 1.4f;
// The ability keys and a controller's ability buttons, in the order of Player::Ability.
constexpr const char* kAbilityKeys[5] = {"H", "Q", "Space", "E", "F"};
constexpr const char* kAbilityButtons[5] = {"dpup", "leftshoulder", "dpdown", "x", "y"};
constexpr int kHack = 0, kEmp = 1, kTimeTravel = 2, kShield = 3, kMissile = 4;

float share(float part, float whole) { return whole > 0 ? part / whole : 0; }

bool wants(const LevelManager* level, int LevelManager::*field) {
    return level && level->countsObjectives() && level->*field > 0;
}
} // namespace

RidePilot::RidePilot(AutopilotStyle style, const AutopilotTuning& tuning, uint32_t seed)
    : style_(style), tuning_(tuning), random_(seed) {}

// The desktop's keys, or on a phone what its player has: tilt or a touch to steer, and a game
// controller for the rest (boost, brake, the abilities, the gun).
void RidePilot::hold(Control c, BotInputSource& hands, bool held) {
    static constexpr const char* kKeys[] = {"A", "D", "LeftShift", "S"};
    static constexpr const char* kButtons[] = {nullptr, nullptr, "a", "b"};
    if (!phone_) {
        hands.holdKey(kKeys[int(c)], held);
        return;
    }
    if (kButtons[int(c)]) hands.holdButton(kButtons[int(c)], held);
}

void RidePilot::letGo(BotInputSource& hands) {
    hands.releaseAll();
    target_ = -1;
    minefield_.forget();
    firing_ = boostHeld_ = false;
    boostHeldFor_ = 0;
    tapped_.fill(false);
}

float RidePilot::secondsClear(const RoadView& view, float x, bool mines) const {
    float soonest = kNever;
    for (const RoadView::Obstacle& o : view.obstacles) {
        if (o.mine && !mines) continue;
        if (std::fabs(o.position.x - x) > o.halfWidth + tuning_.bikeHalfWidth + tuning_.sideMargin) continue;
        const float dz = o.position.z - view.bikePosition.z;
        if (dz < -kBikeLength) continue; // behind: it is not in the way
        float t = kNever;
        if (dz < kBikeLength) t = 0;     // alongside
        else if (o.closing > 0.5f) t = (dz - kBikeLength) / o.closing;
        // Right in front, whatever its speed: it may be the bike that pushes it.
        if (dz < kNearAhead) t = std::min(t, (dz - kBikeLength) / kNearAhead);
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
    // In a mine field the plan through its rows judges the mines; the lanes' seconds, the rest.
    const bool field = minefield_.active();
    std::array<float, 16> clear{};
    // Near a row, the bike rides where the plan puts it in the lane, not always the centre.
    const bool near = field && minefield_.near();
    for (int i = 0; i < lanes && i < 16; i++)
        clear[size_t(i)] = secondsClear(view, near ? minefield_.aimX(view, i) : view.laneX[size_t(i)], !field);
    const bool enemyAhead = view.enemy && view.enemyPosition.z > view.bikePosition.z;
    // A field far off leaves time to take its gap later: the traffic comes first until then.
    const float rowSeconds = field ? minefield_.firstRowAhead() / std::max(bike.currentSpeed, 1.0f) : 0;
    const float care = std::clamp((tuning_.mineCareSeconds - rowSeconds) / (tuning_.mineCareSeconds * 0.5f), 0.0f, 1.0f);
    float best = -kNever;
    int bestLane = target_;
    for (int i = 0; i < lanes && i < 16; i++) {
        // The lanes on the way must stay open long enough to cross them, or at least longer than
        // the lane it is in when that one is closing.
        bool reachable = true;
        for (int j = std::min(i, here); j <= std::max(i, here); j++)
            if (j != here && clear[size_t(j)] < std::min(tuning_.crossSeconds, clear[size_t(here)] + 0.5f))
                reachable = false;
        if (!reachable) continue;
        const float hits = field ? minefield_.hits(i) : 0;
        if (hits >= float(MinefieldPlan::kUnreachable) && i != here) continue;
        const float safe = std::min(clear[size_t(i)], tuning_.dangerSeconds * 2);
        float score = safe * 10 - float(std::abs(i - here)) * tuning_.laneChangeCost;
        if (i == target_) score += tuning_.laneStickiness;
        if (field) score -= (hits - minefield_.fewestHits()) * tuning_.mineHitCost * care;
        if (safe >= tuning_.dangerSeconds) score += pickupValue(view, bike, level, view.laneX[size_t(i)], clear[size_t(i)]);
        // Out of the line of the sentient's fire, which shoots back down its own lane.
        if (enemyAhead && std::fabs(view.laneX[size_t(i)] - view.enemyPosition.x) < 1.5f) score -= tuning_.enemyLaneCost;
        // Under fire it keeps moving: the burst lands where the bike was.
        if (enemyAhead && view.enemyFiring && i == here) score -= tuning_.underFireStay;
        if (score > best) {
            best = score;
            bestLane = i;
        }
    }
    target_ = bestLane;
    // Pinned against something (a wreck, say) with every lane closing: out sideways, to the
    // neighbour that is clear longest, whatever it holds.
    if (stuckFor_ > kPinnedSeconds && lanes > 1) {
        int side = here > 0 ? here - 1 : here + 1;
        if (here + 1 < lanes && clear[size_t(here + 1)] > clear[size_t(side)]) side = here + 1;
        target_ = side;
        unpinning_ = kPinnedSeconds;
    }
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
    // ... or the sentient itself.
    if (view.enemy && view.enemyPosition.z > view.bikePosition.z) ram = view.nearestLane(view.enemyPosition.x);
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
    // Beside a mine it rides straight: a turned bike swings its tail out.
    const bool field = style_ == AutopilotStyle::Careful && minefield_.active();
    if (target_ >= 0 && target_ < int(view.laneX.size()) && !(field && minefield_.steady())) {
        const float aim = field ? minefield_.aimX(view, target_) : view.laneX[size_t(target_)];
        const float deadband = field && minefield_.near() ? tuning_.mineDeadband : tuning_.steerDeadband;
        const float off = aim - view.bikePosition.x - view.bikeLateralSpeed * tuning_.steerLead;
        right = off > deadband;
        left = off < -deadband;
    }
    if (!phone_) {
        hold(Control::Left, hands, left);
        hold(Control::Right, hands, right);
    } else if (Settings::control() == ControlMode::Tilt) {
        // A full tilt asks for the whole turn; upright rides straight.
        hands.tilt({right ? 1.0f : left ? -1.0f : 0.0f, -1, 0});
    } else {
        // A thumb on the left or the right half of the screen, clear of the controls.
        const glm::ivec2 size = Camera::screenSize();
        hands.pointAt({right ? size.x * 0.75f : size.x * 0.25f, size.y * 0.55f});
        hands.holdPointer(left || right);
    }
}

// In a hurry when the level's distance asks for more than top speed over the time left, or when the
// clock counts the seconds at top speed, which a boost holds past it.
bool RidePilot::inHurry(const Player& bike, const LevelManager* level) const {
    if (!level || !level->countsObjectives()) return false;
    return (level->travelDistance > 0 && level->travelDistance > level->time * bike.maximumSpeed * tuning_.hurryShare) ||
           level->maintainTopSpeedTime > 0;
}

void RidePilot::setSpeed(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands,
                         float dt) {
    const bool field = style_ == AutopilotStyle::Careful && minefield_.active();
    const float here = secondsClear(view, view.bikePosition.x, !field);
    const float there = target_ >= 0 ? secondsClear(view, view.laneX[size_t(target_)], !field) : here;
    bool boost = false, brake = false;
    if (style_ == AutopilotStyle::Reckless) {
        boost = true;
    } else {
        // Clear far enough ahead in the lane it rides, and the lane it steers for as well.
        float nearest = kNever;
        for (const RoadView::Obstacle& o : view.obstacles)
            if (std::fabs(o.position.x - view.bikePosition.x) < o.halfWidth + tuning_.bikeHalfWidth + tuning_.sideMargin &&
                o.position.z > view.bikePosition.z && !(o.mine && field))
                nearest = std::min(nearest, o.position.z - view.bikePosition.z);
        const bool hurry = inHurry(bike, level);
        const float needClear = hurry ? tuning_.boostClearAhead * 0.6f : tuning_.boostClearAhead;
        boost = nearest > needClear && there > tuning_.dangerSeconds * (hurry ? 1.0f : 1.5f);
        brake = here < tuning_.brakeSeconds && there < tuning_.brakeSeconds && unpinning_ <= 0;
        // A field whose gaps need more time than this speed leaves: slower, and no boost into it.
        if (field) {
            boost = boost && !minefield_.holdBoost();
            // ... and when traffic keeps it from the field's way through unhurt: slower, for the way
            // to open behind the traffic.
            const float rowSeconds = minefield_.firstRowAhead() / std::max(bike.currentSpeed, 1.0f);
            const bool shut = target_ >= 0 && minefield_.hits(target_) >= minefield_.fewestHits() + 0.5f;
            brake = brake || minefield_.brake() || (shut && rowSeconds < tuning_.mineCareSeconds * 0.5f);
        }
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
    hold(Control::Boost, hands, boostHeld_);
    hold(Control::Brake, hands, brake && !boostHeld_);
}

// The gun turns toward the point under the pointer, so any point on the line from the bike to the
// target aims the same; a panel of the screen drawn over the target takes the press instead, so
// the pointer goes to a nearer point of the line, clear of it.
bool RidePilot::aimAt(glm::vec3 world, glm::vec3 from, BotInputSource& hands) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    ui::UiSystem* ui = ui::UiSystem::instance();
    Scene* scene = ui ? ui->lastScene() : nullptr;
    const glm::ivec2 size = Camera::screenSize();
    for (float along : {1.0f, 0.7f, 0.5f, 0.35f}) {
        const glm::vec3 s = cam->worldToScreenPoint(from + (world - from) * along);
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > float(size.x) || s.y > float(size.y)) continue;
        if (scene && ui->raycast(*scene, {s.x, s.y})) continue;
        hands.pointAt({s.x, s.y});
        return true;
    }
    return false;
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
    // Boxed in: the traffic ahead in its own lane (the reckless rider rams it instead).
    const bool boxed = style_ == AutopilotStyle::Careful && secondsClear(view, view.bikePosition.x) < tuning_.brakeSeconds &&
                       target_ >= 0 && secondsClear(view, view.laneX[size_t(target_)]) < tuning_.brakeSeconds;
    if (!target && boxed) {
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
    if (phone_) {
        // The controller's right stick turns the gun by its share of the aim range.
        const glm::vec3 d = aim - view.bikePosition;
        const bool shoot = target && firing_ && range > 0;
        hands.moveAxis("RightX", shoot ? glm::degrees(std::atan2(d.x, std::max(d.z, 0.01f))) / range : 0);
        hands.holdButton("rightshoulder", shoot);
        return;
    }
    const bool shoot = target && firing_ && aimAt(aim, view.bikePosition + glm::vec3(0, 0.6f, 0), hands);
    hands.holdPointer(shoot);
}

void RidePilot::tap(int ability, const BikeAbilities& powers, BotInputSource& hands) {
    countAtTap_ = powers.abilityCount(Player::Ability(ability));
    if (phone_) hands.holdButton(kAbilityButtons[ability], true);
    else hands.holdKey(kAbilityKeys[ability], true);
    // One effect at a time on one sentient; a jump waits longer, the next may be needed in a fight.
    abilityWait_ = tuning_.abilityEvery;
    if (ability == kTimeTravel) jumpWait_ = tuning_.jumpEvery;
    tapped_[size_t(ability)] = true;
    taps_[size_t(ability)]++;
}

void RidePilot::useAbilities(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands,
                             float dt) {
    const BikeAbilities* powers = bike.abilities();
    // A tap is one frame down, then up; one the bike did not take (a run's first moments, say)
    // leaves no wait behind it.
    for (int a = 0; a < 5; a++)
        if (tapped_[size_t(a)]) {
            if (phone_) hands.holdButton(kAbilityButtons[a], false);
            else hands.holdKey(kAbilityKeys[a], false);
            tapped_[size_t(a)] = false;
            if ((powers ? powers->abilityCount(Player::Ability(a)) : 0) >= countAtTap_) abilityWait_ = jumpWait_ = 0;
            return; // one at a time, and never on the frame a key went up
        }
    abilityWait_ -= dt;
    jumpWait_ -= dt;
    if (!powers || style_ == AutopilotStyle::Idle || bike.timeTravelling || abilityWait_ > 0) return;
    using A = Player::Ability;
    if (style_ == AutopilotStyle::Reckless) {
        // Whatever hits, as soon as it is lit; it never shields itself.
        for (int a : {kMissile, kEmp, kHack, kTimeTravel})
            if (powers->abilityAvailable(Player::Ability(a)) && (a == kTimeTravel ? jumpWait_ <= 0 : true))
                return tap(a, *powers, hands);
        if (powers->abilityAvailable(A::Shield) && !powers->shieldUp() && share(bike.currentHealth, bike.health) < 0.3f)
            return tap(kShield, *powers, hands);
        return;
    }
    const float dz = view.enemy ? view.enemyPosition.z - view.bikePosition.z : -1;
    const bool enemyAhead = dz > 0;
    const float health = share(bike.currentHealth, bike.health);
    const bool boxed = secondsClear(view, view.bikePosition.x) < tuning_.brakeSeconds &&
                       (target_ < 0 || secondsClear(view, view.laneX[size_t(target_)]) < tuning_.brakeSeconds);
    if (enemyAhead) {
        if (powers->abilityAvailable(A::Shield) && !powers->shieldUp() &&
            (health < tuning_.shieldBelowHealth || wants(level, &LevelManager::shield)))
            return tap(kShield, *powers, hands);
        if (powers->abilityAvailable(A::Missile) && !powers->missileInFlight() &&
            (view.enemyHealthShare > tuning_.missileAboveHealth || wants(level, &LevelManager::destroySentientByMissile)))
            return tap(kMissile, *powers, hands);
        if (powers->abilityAvailable(A::Emp) && !powers->empActive() && dz < tuning_.empReach &&
            (view.enemyHealthShare > tuning_.missileAboveHealth || wants(level, &LevelManager::destroySentientByShockwave)))
            return tap(kEmp, *powers, hands);
        if (powers->abilityAvailable(A::Hacktivist) && !view.enemy->hacked() &&
            (health < tuning_.hackBelowHealth || wants(level, &LevelManager::hackOnSentient)))
            return tap(kHack, *powers, hands);
    }
    // A field with no way through unhurt, near enough for the hack to reach it.
    if (minefield_.active() && minefield_.fewestHits() > 0 && minefield_.firstRowAhead() < BikeAbilities::kMinesAheadReach &&
        powers->abilityAvailable(A::Hacktivist))
        return tap(kHack, *powers, hands);
    if (boxed) {
        // Mines in the way are defused; anything else is blown aside.
        bool mineAhead = false;
        for (const RoadView::Obstacle& o : view.obstacles)
            if (o.mine && o.position.z > view.bikePosition.z && o.position.z - view.bikePosition.z < BikeAbilities::kMinesAheadReach)
                mineAhead = true;
        if (mineAhead && powers->abilityAvailable(A::Hacktivist)) return tap(kHack, *powers, hands);
        if (powers->abilityAvailable(A::Emp) && !powers->empActive()) return tap(kEmp, *powers, hands);
    }
    if (wants(level, &LevelManager::hackOnMine) && powers->abilityAvailable(A::Hacktivist))
        for (const RoadView::Obstacle& o : view.obstacles)
            if (o.mine && o.position.z > view.bikePosition.z) return tap(kHack, *powers, hands);
    // A jump of a thousand metres pays where distance is what is asked, or as free distance on an
    // endless ride with the road ahead clear.
    if (powers->abilityAvailable(A::TimeTravel) && !enemyAhead && jumpWait_ <= 0) {
        const bool inLevel = level && level->countsObjectives();
        const bool pays = inLevel ? (level->travelDistance > tuning_.timeTravelDistance || level->travelTime > 0)
                                  : secondsClear(view, view.bikePosition.x) > tuning_.dangerSeconds * 2;
        if (pays) return tap(kTimeTravel, *powers, hands);
    }
}

void RidePilot::ride(const RoadView& view, const Player& bike, const LevelManager* level, BotInputSource& hands,
                     float dt) {
    phone_ = !Application::isEditor();
    if (style_ == AutopilotStyle::Idle || view.laneX.empty()) {
        hands.releaseAll();
        return;
    }
    // The road going by slower than the bike is driven: something holds it.
    stuckFor_ = view.bikeForwardSpeed < kPinnedSpeed ? stuckFor_ + dt : 0;
    if (unpinning_ > 0) unpinning_ -= dt;
    // A field is planned through, unless the clock presses and the hull can take a hit: then a
    // brake or a lane change costs more than the hit.
    const bool pressed = inHurry(bike, level) && share(bike.currentHealth, bike.health) > tuning_.hurriedPlanHealth;
    if (style_ == AutopilotStyle::Careful && pressed) {
        minefield_.forget();
    } else if (style_ == AutopilotStyle::Careful) {
        MinefieldPlan::Handling handling;
        handling.speed = bike.currentSpeed;
        handling.minimumSpeed = bike.tuning.minimumSpeed;
        handling.deceleration = bike.tuning.brakeDeceleration * bike.brake;
        handling.turnDegrees = bike.turnRange;
        handling.easing = bike.tuning.velocityEasing;
        minefield_.plan(view, handling, tuning_);
    }
    if (style_ == AutopilotStyle::Careful && unpinning_ <= 0) chooseLaneCarefully(view, bike, level);
    else chooseLaneRecklessly(view, dt);
    steer(view, hands);
    setSpeed(view, bike, level, hands, dt);
    fight(view, bike, hands);
    useAbilities(view, bike, level, hands, dt);
}

} // namespace hl
