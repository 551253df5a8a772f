// Which step opens when the delay is over: the controls first, in their order, then the pickup and
// ability steps whose situation is present now.
#include "world/InGameTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "progression/InGameData.h"
#include "services/Settings.h"

namespace hl {

namespace {
using S = TutorialState;

// The save's unlock chain numbers the powerups its own way.
constexpr int kHacktivistId = 0, kShieldId = 1, kTimeTravelId = 2, kEmpId = 3, kMissileId = 4;

int stock_of(TutorialAbility a) {
    const InGameData* data = InGameData::Instance();
    if (!data) return 0;
    switch (a) {
    case TutorialAbility::Hacktivist: return data->getHacktivistInventory();
    case TutorialAbility::Emp: return data->getEmpInventory();
    case TutorialAbility::TimeTravel: return data->getTimeTravelInventory();
    case TutorialAbility::Shield: return data->getShieldInventory();
    case TutorialAbility::Missile: return data->getMissileInventory();
    }
    return 0;
}

bool unlocked(int powerupId) {
    const InGameData* data = InGameData::Instance();
    return data && data->isPowerupUnlocked(powerupId);
}
} // namespace

void InGameTutorial::startTutorial() {
    if (!openFirstPhase()) openSecondPhase();
}

// The controls, one per delay: steering as the player steers, then boost, brake, the gun and the
// wanted level. True when a step opened, or one of them is still to come. The desktop steers by
// keys alone, so it has no steering step.
bool InGameTutorial::openFirstPhase() {
    const ControlMode control = Settings::control();
    const bool phone = !Application::isEditor();
    if (phone && !passed(S::Tilt) && control == ControlMode::Tilt) {
        assignTutorial(S::Tilt);
        return true;
    }
    if (phone && !passed(S::Touch) && control == ControlMode::Touch) {
        assignTutorial(S::Touch);
        return true;
    }
    for (S s : {S::Boost, S::Brake, S::Shoot, S::Aim, S::WantedLevel})
        if (!passed(s)) {
            assignTutorial(s);
            return true;
        }
    return false;
}

// The situational steps, first rule that holds.
bool InGameTutorial::openSecondPhase() {
    if (!link.ask(link.bikePresent)) return false;
    if (collectibleInRange(S::Fuel, CollectibleType::FuelTank)) return assignTutorial(S::Fuel), true;
    if (collectibleInRange(S::RepairKit, CollectibleType::RepairKit)) return assignTutorial(S::RepairKit), true;
    if (collectibleInRange(S::Armor, CollectibleType::Armor)) return assignTutorial(S::Armor), true;

    using A = TutorialAbility;
    if (!passed(S::Missile) && abilityReady(A::Missile, kMissileId, true, kEnemyAhead))
        return assignTutorial(S::Missile), true;
    if (!passed(S::EnemyTimeTravel) && abilityReady(A::TimeTravel, kTimeTravelId, true, kEnemyAhead))
        return assignTutorial(S::EnemyTimeTravel), true;
    // The plain jump only while its enemy variant is still to come.
    if (!passed(S::TimeTravel) && !passed(S::EnemyTimeTravel) && abilityReady(A::TimeTravel, kTimeTravelId, false, 0))
        return assignTutorial(S::TimeTravel), true;
    if (!passed(S::Shield) && abilityReady(A::Shield, kShieldId, true, kEnemyAhead))
        return assignTutorial(S::Shield), true;
    if (!passed(S::EnemyShockwave) && abilityReady(A::Emp, kEmpId, true, kEnemyAhead))
        return assignTutorial(S::EnemyShockwave), true;
    if (!passed(S::Shockwave) && !passed(S::EnemyShockwave) && abilityReady(A::Emp, kEmpId, false, 0))
        return assignTutorial(S::Shockwave), true;
    if (!passed(S::EnemyMineHack) && abilityReady(A::Hacktivist, kHacktivistId, true, kHackEnemyAhead) &&
        link.ask(link.areMinesUpAhead))
        return assignTutorial(S::EnemyMineHack), true;
    return false;
}

// A pickup step opens for a remembered pickup on the road, between the range less 20 and the range
// ahead of the bike.
bool InGameTutorial::collectibleInRange(TutorialState step, CollectibleType type) {
    if (passed(step) || !findCollectible(type)) return false;
    const Collectible* c = collectibleOf(step).get();
    // A pickup taken or waiting in its pool is not on the road.
    if (!c || !c->gameObject().activeInHierarchy()) return false;
    const float d = c->transform().position().z - bikeZ();
    return tuning.collectibleRange - kRangeBand < d && d < tuning.collectibleRange;
}

// Unlocked, its button lit, uses in stock or in the bike's charges (a level's gifts do not count)
// and, when asked, an enemy up ahead further than `enemyAhead`.
bool InGameTutorial::abilityReady(TutorialAbility a, int powerupId, bool needEnemy, float enemyAhead) {
    if (!unlocked(powerupId)) return false;
    if (!link.buttonLit || !link.buttonLit(a)) return false;
    if (needEnemy) {
        if (!link.ask(link.isEnemyUpAhead) || !link.enemyZ) return false;
        if (!(link.enemyZ() - bikeZ() > enemyAhead)) return false;
    }
    const int charges = link.charges ? link.charges(a) : 0;
    return stock_of(a) + charges >= 1;
}

bool InGameTutorial::findCollectible(CollectibleType type) {
    Ref<Collectible>* slot = type == CollectibleType::FuelTank    ? &fuelCollectible
                             : type == CollectibleType::RepairKit ? &repairKitCollectible
                             : type == CollectibleType::Armor     ? &armorCollectible
                                                                  : nullptr;
    if (!slot) return true;
    if (!*slot) {
        found_.clear();
        scene().findObjectsOfType(found_);
        for (Collectible* c : found_)
            if (c->collectibleType == type) slot->reset(c);
    }
    return bool(*slot);
}

Ref<Collectible>& InGameTutorial::collectibleOf(TutorialState s) {
    static Ref<Collectible> none;
    switch (s) {
    case S::Fuel: return fuelCollectible;
    case S::RepairKit: return repairKitCollectible;
    case S::Armor: return armorCollectible;
    default: none.reset(); return none;
    }
}

} // namespace hl
