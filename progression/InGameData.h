#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Dump.h"
#include "engine/math/MathUtil.h"
#include "progression/Catalogue.h"
#include "progression/PlayerData.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

// Which entry of a stat array a value query reads: the level in use, the one after the next
// upgrade, or the top one.
enum class Level { current = 0, next = 1, max = 4 };

// What start-up made of the save file (the dump's `saveFile`).
enum class SaveFileState { Missing, Loaded, Merged, Recovered, Unreadable };
const char* saveFileStateName(SaveFileState s);

// The game data store: the live save record and the authored catalogue. Every per-bike question
// is about the bike selected in the garage. Counters named set... add their argument.
class InGameData : public Component, public GlobalInstance<InGameData, "InGameData"> {
public:
    // Authored (the catalogue file).
    std::vector<HoverBikeUpgrades> hoverBikeUpgrades;
    UpgradeDescriptions upgradeDescriptions;
    UpgradeCosts upgradeCosts;
    PowerupMetaData powerupMetaData;
    DailyRewardedAdMetaData dailyRewardedAdMetaData;
    float freeUpgradeShowTime = 0;
    // The live record; never swapped after start-up, only changed in place.
    PlayerData playerData;
    SaveFileState saveFile = SaveFileState::Missing;
    std::string saveFailure; // why the last save failed; empty after one that succeeded

    explicit InGameData(std::filesystem::path catalogueFile = defaultCatalogueFile());

    // Loads the catalogue, makes the default record live and has the save file loaded into it.
    void awake() override;
    void onDestroy() override;

    // The selected bike: every per-bike query is about it. The garage selects the bike it shows;
    // an ID outside the catalogue is refused with a log line.
    int selectedBike() const { return selectedHoverBike_; }
    void selectBike(int HBID);

    // Max levels: the length of the bike's stat array; armor is always 5.
    int getAccelerationMaxUpgradeLevel() const;
    int getSpeedMaxUpgradeLevel() const;
    int getBrakeMaxUpgradeLevel() const;
    int getTurnRadiusMaxUpgradeLevel() const;
    int getTurnSpeedMaxUpgradeLevel() const;
    int getFuelMaxUpgradeLevel() const;
    int getHealthMaxUpgradeLevel() const;
    int getArmorMaxUpgradeLevel() const { return 5; }
    int getBulletDamageMaxUpgradeLevel() const;
    int getBurstTimeMaxUpgradeLevel() const;
    int getHeatSinkMaxUpgradeLevel() const;

    // Values: entry 4 for Level::max, else entry (current level + level).
    float getAccelerationValue(Level level) const;
    float getSpeedValue(Level level) const;
    float getBrakeValue(Level level) const;
    float getTurnRadiusValue(Level level) const;
    float getTurnSpeedValue(Level level) const;
    float getFuelValue(Level level) const;
    float getHealthValue(Level level) const;
    float getBulletDamageValue(Level level) const;
    float getBurstTimeValue(Level level) const;
    float getHeatSinkValue(Level level) const;

    // Current levels (0-based).
    int getCurrentAccelerationLevel() const;
    int getCurrentSpeedLevel() const;
    int getCurrentBrakeLevel() const;
    int getCurrentHandlingLevel() const;
    int getCurrentFuelLevel() const;
    int getCurrentHealthLevel() const;
    int getCurrentArmorLevel() const;
    int getCurrentBulletDamageLevel() const;
    int getCurrentBurstTimeLevel() const;
    int getCurrentHeatSinkLevel() const;

    // Upgrades: one level up; no limit check, no charge, no save (the callers do those).
    void upgradeAccelerationLevel();
    void upgradeSpeedLevel();
    void upgradeBrakeLevel();
    void upgradeHandlingLevel();
    void upgradeFuelLevel();
    void upgradeHealthLevel();
    void upgradeArmorLevel();
    void upgradeBulletDamageLevel();
    void upgradeBurstTimeLevel();
    void upgradeHeatSinkLevel();

    // Upgrade card texts.
    const std::string& getAccelerationUpgradeDescription() const { return upgradeDescriptions.acceleration; }
    const std::string& getSpeedUpgradeDescription() const { return upgradeDescriptions.speed; }
    const std::string& getBrakeUpgradeDescription() const { return upgradeDescriptions.brake; }
    const std::string& getHandlingUpgradeDescription() const { return upgradeDescriptions.handling; }
    const std::string& getFuelUpgradeDescription() const { return upgradeDescriptions.fuel; }
    const std::string& getHealthUpgradeDescription() const { return upgradeDescriptions.health; }
    const std::string& getArmorUpgradeDescription() const { return upgradeDescriptions.armor; }
    const std::string& getBulletDamageUpgradeDescription() const { return upgradeDescriptions.bulletDamage; }
    const std::string& getBurstTimeUpgradeDescription() const { return upgradeDescriptions.burstTime; }
    const std::string& getHeatSinkUpgradeDescription() const { return upgradeDescriptions.heatSink; }

    // Upgrade prices: the bike's price table at the stat's current level.
    int getAccelerationUpgradeCost() const;
    int getSpeedUpgradeCost() const;
    int getBrakeUpgradeCost() const;
    int getHandlingUpgradeCost() const;
    int getFuelUpgradeCost() const;
    int getHealthUpgradeCost() const;
    int getArmorUpgradeCost() const;
    int getBulletDamageUpgradeCost() const;
    int getBurstTimeUpgradeCost() const;
    int getHeatSinkUpgradeCost() const;

    // Powerup stock; set... adds (negative spends) and does not save.
    int getHacktivistInventory() const { return playerData.hacktivist; }
    int getEmpInventory() const { return playerData.emp; }
    int getTimeTravelInventory() const { return playerData.timeTravel; }
    int getShieldInventory() const { return playerData.shield; }
    int getMissileInventory() const { return playerData.missile; }
    void setHacktivistInventory(int i) { playerData.hacktivist = addClamped(playerData.hacktivist, i); }
    void setEmpInventory(int i) { playerData.emp = addClamped(playerData.emp, i); }
    void setTimeTravelInventory(int i) { playerData.timeTravel = addClamped(playerData.timeTravel, i); }
    void setShieldInventory(int i) { playerData.shield = addClamped(playerData.shield, i); }
    void setMissileInventory(int i) { playerData.missile = addClamped(playerData.missile, i); }

    // Lifetime statistics; set... adds, except setHighestDistanceTravelled, which replaces. No save.
    float getHoursPlayed() const { return playerData.hoursPlayed; }
    int getTotalVehiclesDestroyed() const { return playerData.totalVehiclesDestroyed; }
    int getTotalDistanceTravelled() const { return playerData.totalDistanceTravelled; }
    int getHighestDistanceTravelled() const { return playerData.highestDistanceTravelled; }
    int getTotalEnemiesKilled() const { return playerData.totalEnemiesKilled; }
    void setHoursPlayed(float i) { playerData.hoursPlayed += i; }
    void setTotalVehiclesDestroyed(int i) {
        playerData.totalVehiclesDestroyed = addClamped(playerData.totalVehiclesDestroyed, i);
    }
    void setTotalDistanceTravelled(int i) {
        playerData.totalDistanceTravelled = addClamped(playerData.totalDistanceTravelled, i);
    }
    void setHighestDistanceTravelled(int i) { playerData.highestDistanceTravelled = i; }
    void setTotalEnemiesKilled(int i) {
        playerData.totalEnemiesKilled = addClamped(playerData.totalEnemiesKilled, i);
    }

    // The selected bike's abilities.
    float getDiamondMultiplierAbility() const;
    int getHacktivistAbility() const;
    int getEmpAbility() const;
    int getTimeTravelAbility() const;
    int getShieldAbility() const;
    int getMissileAbility() const;
    int getHeadStartAbility() const;

    // Adopts or merges a record read from the save file, then repairs short lists and levels
    // outside the catalogue. False when the merge fails; the live record is then untouched.
    bool readData(PlayerData loaded);
    // Marks bike ID as owned; the garage's purchase handler charges.
    void purchaseBike(int ID);
    int getDiamondsInventory() const { return playerData.Diamonds; }
    // Adds i (negative spends) and saves, whatever i is.
    void setDiamondsInventory(int i);
    // Offers a free brake or handling upgrade when the ad is ready, enough run time has passed
    // and no offer is pending; the offer goes to the less upgraded of the two, and is saved.
    void checkForFreeUpgrade();
    // Unlocks the first locked powerup, in chain order, whose distance has been gathered.
    bool unlockPowerup();

    // ---- The shops: powerups by ID, the gun card, the catalogue in the dump (InGameDataShop.cpp) ----
    // Powerup IDs follow the unlock chain: 0 hacktivist, 1 shield, 2 time travel, 3 EMP, 4 missile.
    // An ID outside 0 to 4 is logged and answered with false, 0 or "".
    static constexpr int kPowerupCount = 5;
    bool isPowerupUnlocked(int ID) const;
    int getPowerupInventory(int ID) const;
    void setPowerupInventory(int ID, int i); // adds, no save
    int getPowerupUnlockDistance(int ID) const;
    const std::string& getPowerupTitle(int ID) const;
    const std::string& getPowerupDescription(int ID) const;
    // The next unit's price: every unit in stock adds half the base price (time travel: twice it).
    int getPowerupCost(int ID) const;
    // The gun card: bullet damage one level up, burst time and heat sink each only while below its
    // own top level, so none is pushed past the end of its table. No charge, no save.
    void upgradeGunLevels();
    // The authored records the shop screens read, for the state dump.
    void writeCatalogue(Json& out) const;

private:
    // Counters stop at the ends of their 32-bit range instead of wrapping round.
    static int addClamped(int a, int b) { return addSaturated(a, b); }
    const HoverBikeUpgrades* bike() const;
    int maxLevel(const std::vector<float> HoverBikeUpgrades::*stat, const char* what) const;
    float value(const std::vector<float> HoverBikeUpgrades::*stat, const std::vector<int> PlayerData::*levels,
                Level level, const char* what) const;
    int currentLevel(const std::vector<int> PlayerData::*levels, const char* what) const;
    void upgrade(std::vector<int> PlayerData::*levels, const char* what);
    int upgradeCost(const std::vector<int> PlayerData::*levels, const char* what) const;
    void applyCatalogue(const Catalogue& c);

    std::filesystem::path catalogueFile_;
    int selectedHoverBike_ = 0;
};

} // namespace hl
