// The store's per-stat families: max level, value, current level, upgrade and price, all for the
// selected bike. A read outside an array is a caller's bug: it is logged and answered with 0.
#include "progression/InGameData.h"

#include "engine/core/Log.h"

namespace hl {

namespace {
using Stat = const std::vector<float> HoverBikeUpgrades::*;
using Levels = const std::vector<int> PlayerData::*;
} // namespace

// The selected ID serves as a position in hoverBikeUpgrades; the record's own ID field is not
// consulted, so the catalogue's order matters. The pointer refers into the vector and must not be
// kept across a change to it.
const HoverBikeUpgrades* InGameData::bike() const {
    int id = selectedBike();
    if (id < 0 || id >= static_cast<int>(hoverBikeUpgrades.size())) {
        Log::error("InGameData: bike %d is not in the catalogue", id);
        return nullptr;
    }
    return &hoverBikeUpgrades[id];
}

// Returns the number of entries, so the highest usable 0-based level is one less: 5 entries mean
// levels 0 to 4. The label is unused because bike() logs the one failure there is. An empty array
// gives 0 without a log line.
int InGameData::maxLevel(Stat stat, const char*) const {
    const HoverBikeUpgrades* b = bike();
    return b ? static_cast<int>((b->*stat).size()) : 0;
}

// Checks the player's list for this stat, whose length is independent of the catalogue's, so
// bike() succeeding does not prove that a level exists. The stored number is returned unchecked;
// value() and upgradeCost() test it against their own tables. A 0 after a failure looks the same
// as a real level 0.
int InGameData::currentLevel(Levels levels, const char* what) const {
    int id = selectedBike();
    const std::vector<int>& list = playerData.*levels;
    if (id < 0 || id >= static_cast<int>(list.size())) {
        Log::error("InGameData: no %s level for bike %d", what, id);
        return 0;
    }
    return list[id];
}

// Joins the two halves of the data: the authored array gives the numbers and the player's level
// picks the entry.
float InGameData::value(Stat stat, Levels levels, Level level, const char* what) const {
    const HoverBikeUpgrades* b = bike();
    if (!b) return 0;
    const std::vector<float>& values = b->*stat;
    // The enum's numeric value is the offset, so Level::current must stay 0 and Level::next 1. At
    // level 2 they read entries 2 and 3, while Level::max reads entry 4 without looking at the
    // level.
    int index = level == Level::max ? 4 : currentLevel(levels, what) + static_cast<int>(level);
    // Reached in normal play data too: at level 4 of a 5-entry array, Level::next asks for entry
    // 5, which is logged and answered with 0. An array with fewer than 5 entries does the same for
    // Level::max.
    if (index < 0 || index >= static_cast<int>(values.size())) {
        Log::error("InGameData: %s value %d of bike %d is out of range", what, index, selectedBike());
        return 0;
    }
    return values[index];
}

// Takes a pointer to a non-const list, unlike the read helpers, because it changes the live
// record. Nothing derived from the level is cached, so the next value and price queries already
// see the new one.
void InGameData::upgrade(std::vector<int> PlayerData::*levels, const char* what) {
    int id = selectedBike();
    std::vector<int>& list = playerData.*levels;
    if (id < 0 || id >= static_cast<int>(list.size())) {
        Log::error("InGameData: cannot upgrade %s of bike %d", what, id);
        return;
    }
    ++list[id];
}

// The price table belongs to the bike, not to the stat, so two stats at the same level cost the
// same. Entry n is the price of going from level n to n + 1.
int InGameData::upgradeCost(Levels levels, const char* what) const {
    int id = selectedBike();
    const std::vector<int>* table = upgradeCosts.forBike(id);
    int level = currentLevel(levels, what);
    // With a 4-entry table, level 3 is the last one priced; level 4 is logged and answered with 0.
    // A caller should therefore check the maximum level before it treats 0 as a price.
    if (!table || level < 0 || level >= static_cast<int>(table->size())) {
        Log::error("InGameData: no %s price for bike %d at level %d", what, id, level);
        return 0;
    }
    return (*table)[level];
}

// Max levels.
int InGameData::getAccelerationMaxUpgradeLevel() const {
    return maxLevel(&HoverBikeUpgrades::Acceleration, "acceleration");
}
int InGameData::getSpeedMaxUpgradeLevel() const { return maxLevel(&HoverBikeUpgrades::Speed, "speed"); }
int InGameData::getBrakeMaxUpgradeLevel() const { return maxLevel(&HoverBikeUpgrades::Brake, "brake"); }
// Handling has no array of its own: one handling level indexes both turn radius and turn speed,
// and each array reports its own length.
int InGameData::getTurnRadiusMaxUpgradeLevel() const {
    return maxLevel(&HoverBikeUpgrades::TurnRadius, "turn radius");
}
int InGameData::getTurnSpeedMaxUpgradeLevel() const {
    return maxLevel(&HoverBikeUpgrades::TurnSpeed, "turn speed");
}
int InGameData::getFuelMaxUpgradeLevel() const { return maxLevel(&HoverBikeUpgrades::FuelTank, "fuel"); }
int InGameData::getHealthMaxUpgradeLevel() const { return maxLevel(&HoverBikeUpgrades::Health, "health"); }
int InGameData::getBulletDamageMaxUpgradeLevel() const {
    return maxLevel(&HoverBikeUpgrades::BulletDamage, "bullet damage");
}
int InGameData::getBurstTimeMaxUpgradeLevel() const {
    return maxLevel(&HoverBikeUpgrades::BurstTime, "burst time");
}
int InGameData::getHeatSinkMaxUpgradeLevel() const {
    return maxLevel(&HoverBikeUpgrades::HeatSink, "heat sink");
}

// Values.
float InGameData::getAccelerationValue(Level l) const {
    return value(&HoverBikeUpgrades::Acceleration, &PlayerData::Acceleration, l, "acceleration");
}
float InGameData::getSpeedValue(Level l) const {
    return value(&HoverBikeUpgrades::Speed, &PlayerData::Speed, l, "speed");
}
float InGameData::getBrakeValue(Level l) const {
    return value(&HoverBikeUpgrades::Brake, &PlayerData::Brake, l, "brake");
}
// Read at the handling level, as turn speed is, so one handling upgrade moves both values
// together.
float InGameData::getTurnRadiusValue(Level l) const {
    return value(&HoverBikeUpgrades::TurnRadius, &PlayerData::Handling, l, "turn radius");
}
float InGameData::getTurnSpeedValue(Level l) const {
    return value(&HoverBikeUpgrades::TurnSpeed, &PlayerData::Handling, l, "turn speed");
}
float InGameData::getFuelValue(Level l) const {
    return value(&HoverBikeUpgrades::FuelTank, &PlayerData::FuelTank, l, "fuel");
}
float InGameData::getHealthValue(Level l) const {
    return value(&HoverBikeUpgrades::Health, &PlayerData::Health, l, "health");
}
float InGameData::getBulletDamageValue(Level l) const {
    return value(&HoverBikeUpgrades::BulletDamage, &PlayerData::BulletDamage, l, "bullet damage");
}
float InGameData::getBurstTimeValue(Level l) const {
    return value(&HoverBikeUpgrades::BurstTime, &PlayerData::BurstTime, l, "burst time");
}
float InGameData::getHeatSinkValue(Level l) const {
    return value(&HoverBikeUpgrades::HeatSink, &PlayerData::HeatSink, l, "heat sink");
}

// Current levels.
int InGameData::getCurrentAccelerationLevel() const {
    return currentLevel(&PlayerData::Acceleration, "acceleration");
}
int InGameData::getCurrentSpeedLevel() const { return currentLevel(&PlayerData::Speed, "speed"); }
int InGameData::getCurrentBrakeLevel() const { return currentLevel(&PlayerData::Brake, "brake"); }
int InGameData::getCurrentHandlingLevel() const { return currentLevel(&PlayerData::Handling, "handling"); }
int InGameData::getCurrentFuelLevel() const { return currentLevel(&PlayerData::FuelTank, "fuel"); }
int InGameData::getCurrentHealthLevel() const { return currentLevel(&PlayerData::Health, "health"); }
// Armor has a level and a price like the other stats but no value getter here, and its maximum is
// the constant in the header rather than an array length.
int InGameData::getCurrentArmorLevel() const { return currentLevel(&PlayerData::Armor, "armor"); }
int InGameData::getCurrentBulletDamageLevel() const {
    return currentLevel(&PlayerData::BulletDamage, "bullet damage");
}
int InGameData::getCurrentBurstTimeLevel() const {
    return currentLevel(&PlayerData::BurstTime, "burst time");
}
int InGameData::getCurrentHeatSinkLevel() const { return currentLevel(&PlayerData::HeatSink, "heat sink"); }

// Upgrades.
void InGameData::upgradeAccelerationLevel() { upgrade(&PlayerData::Acceleration, "acceleration"); }
void InGameData::upgradeSpeedLevel() { upgrade(&PlayerData::Speed, "speed"); }
void InGameData::upgradeBrakeLevel() { upgrade(&PlayerData::Brake, "brake"); }
// One step here changes two values, turn radius and turn speed.
void InGameData::upgradeHandlingLevel() { upgrade(&PlayerData::Handling, "handling"); }
void InGameData::upgradeFuelLevel() { upgrade(&PlayerData::FuelTank, "fuel"); }
void InGameData::upgradeHealthLevel() { upgrade(&PlayerData::Health, "health"); }
void InGameData::upgradeArmorLevel() { upgrade(&PlayerData::Armor, "armor"); }
// Raised by upgradeGunLevels along with burst time and heat sink, so a gun card purchase should
// not call the three upgrades separately as well.
void InGameData::upgradeBulletDamageLevel() { upgrade(&PlayerData::BulletDamage, "bullet damage"); }
void InGameData::upgradeBurstTimeLevel() { upgrade(&PlayerData::BurstTime, "burst time"); }
void InGameData::upgradeHeatSinkLevel() { upgrade(&PlayerData::HeatSink, "heat sink"); }

// Prices.
int InGameData::getAccelerationUpgradeCost() const {
    return upgradeCost(&PlayerData::Acceleration, "acceleration");
}
int InGameData::getSpeedUpgradeCost() const { return upgradeCost(&PlayerData::Speed, "speed"); }
int InGameData::getBrakeUpgradeCost() const { return upgradeCost(&PlayerData::Brake, "brake"); }
// A single price covers both turn radius and turn speed, since they share this level.
int InGameData::getHandlingUpgradeCost() const { return upgradeCost(&PlayerData::Handling, "handling"); }
int InGameData::getFuelUpgradeCost() const { return upgradeCost(&PlayerData::FuelTank, "fuel"); }
int InGameData::getHealthUpgradeCost() const { return upgradeCost(&PlayerData::Health, "health"); }
int InGameData::getArmorUpgradeCost() const { return upgradeCost(&PlayerData::Armor, "armor"); }
// Priced from the bullet damage level alone; the burst time and heat sink levels have no part in
// it.
int InGameData::getBulletDamageUpgradeCost() const {
    return upgradeCost(&PlayerData::BulletDamage, "bullet damage");
}
int InGameData::getBurstTimeUpgradeCost() const { return upgradeCost(&PlayerData::BurstTime, "burst time"); }
int InGameData::getHeatSinkUpgradeCost() const { return upgradeCost(&PlayerData::HeatSink, "heat sink"); }

} // namespace hl
