// The store's side of the shops: the powerups by ID along their unlock chain, their prices, the
// gun card's three levels, and the catalogue the shop screens read, for the dump.
#include "progression/InGameData.h"

#include "engine/core/Log.h"

#include <climits>
#include <cmath>

namespace hl {

namespace {

// One row per powerup, made of member pointers rather than values: the row names the fields, and
// each use applies them to the live playerData or powerupMetaData. A purchase or unlock therefore
// shows at once, with no copy to refresh.
struct PowerupFields {
    bool PlayerData::*unlocked;
    // Not pointer-to-const, unlike the two text members, because setPowerupInventory writes the
    // stock through it.
    int PlayerData::*stock;
    const std::string PowerupMetaData::*title;
    const std::string PowerupMetaData::*description;
    int PowerupMetaData::*unlockDistance;
    // The base price, before getPowerupCost adds its surcharge for units in stock.
    int PowerupMetaData::*cost;
};

// By powerup ID, in chain order.
const PowerupFields kPowerups[InGameData::kPowerupCount] = {
    {&PlayerData::isHacktivistUnlocked, &PlayerData::hacktivist, &PowerupMetaData::hacktivistTitle,
     &PowerupMetaData::hacktivistDescription, &PowerupMetaData::hacktivistUnlockDistance,
     &PowerupMetaData::hacktivistCost},
    {&PlayerData::isShieldUnlocked, &PlayerData::shield, &PowerupMetaData::shieldTitle,
     &PowerupMetaData::shieldDescription, &PowerupMetaData::shieldUnlockDistance, &PowerupMetaData::shieldCost},
    {&PlayerData::isTimeTravelUnlocked, &PlayerData::timeTravel, &PowerupMetaData::timeTravelTitle,
     &PowerupMetaData::timeTravelDescription, &PowerupMetaData::timeTravelUnlockDistance,
     &PowerupMetaData::timeTravelCost},
    {&PlayerData::isEmpUnlocked, &PlayerData::emp, &PowerupMetaData::empTitle, &PowerupMetaData::empDescription,
     &PowerupMetaData::empUnlockDistance, &PowerupMetaData::empCost},
    {&PlayerData::isMissileUnlocked, &PlayerData::missile, &PowerupMetaData::missileTitle,
     &PowerupMetaData::missileDescription, &PowerupMetaData::missileUnlockDistance,
     &PowerupMetaData::missileCost},
};
// Must stay equal to time travel's row in kPowerups, since getPowerupCost picks the steeper
// formula by comparing the ID with it.
constexpr int kTimeTravel = 2;

// Single range check for the ID-based accessors. An ID such as 5 or -1 is logged here and gives
// null, which each caller turns into its own neutral answer, so callers need no log of their own.
const PowerupFields* powerup(int ID) {
    if (ID < 0 || ID >= InGameData::kPowerupCount) {
        Log::error("InGameData: no powerup %d", ID);
        return nullptr;
    }
    return &kPowerups[ID];
}

// A price past the int range stays at its top instead of wrapping.
int clampedPrice(double price) {
    // Converting a double outside the int range is undefined in C++, so both ends are tested
    // before the cast.
    if (price >= double(INT_MAX)) return INT_MAX;
    if (price <= double(INT_MIN)) return INT_MIN;
    return static_cast<int>(price);
}

// The text getters return references, so the fallback has to outlive the call.
const std::string kNoText;

} // namespace

bool InGameData::isPowerupUnlocked(int ID) const {
    const PowerupFields* p = powerup(ID);
    return p && playerData.*(p->unlocked);
}

int InGameData::getPowerupInventory(int ID) const {
    const PowerupFields* p = powerup(ID);
    return p ? playerData.*(p->stock) : 0;
}

// The clamp works at the ends of the int range, not at zero, so a caller that spends has to check
// the stock first. A bad ID changes nothing.
void InGameData::setPowerupInventory(int ID, int i) {
    if (const PowerupFields* p = powerup(ID)) playerData.*(p->stock) = addClamped(playerData.*(p->stock), i);
}

int InGameData::getPowerupUnlockDistance(int ID) const {
    const PowerupFields* p = powerup(ID);
    return p ? powerupMetaData.*(p->unlockDistance) : 0;
}

// Both branches are const std::string lvalues, so the reference binds to the stored text itself. A
// literal "" as fallback would make the expression a temporary and leave the caller with a
// dangling reference.
const std::string& InGameData::getPowerupTitle(int ID) const {
    const PowerupFields* p = powerup(ID);
    return p ? powerupMetaData.*(p->title) : kNoText;
}

const std::string& InGameData::getPowerupDescription(int ID) const {
    const PowerupFields* p = powerup(ID);
    return p ? powerupMetaData.*(p->description) : kNoText;
}

// With base 100 and 3 in stock, time travel costs 100 + 100 * 3 * 2 = 700 and another powerup 100
// + 3 * 0.5 * 100 = 250. Doubles keep large products from overflowing int: time travel at base
// 50000 with 50000 in stock comes to 5000050000 and is held at INT_MAX.
int InGameData::getPowerupCost(int ID) const {
    const PowerupFields* p = powerup(ID);
    if (!p) return 0;
    const int base = powerupMetaData.*(p->cost);
    const int n = playerData.*(p->stock);
    // Time travel in whole numbers; the others in 32-bit floats, truncated toward zero.
    if (ID == kTimeTravel) return clampedPrice(double(base) + double(base) * double(n) * 2.0);
    // The sum is rounded as a float before it is widened, so moving this to double could change
    // large prices. Base 25 with 1 in stock gives 37.5, charged as 37.
    const float price = float(base) + float(n) * 0.5f * float(base);
    return clampedPrice(std::trunc(double(price)));
}

void InGameData::upgradeGunLevels() {
    upgradeBulletDamageLevel();
    // The level is 0-based and the maximum is an array length, hence the + 1. With 5 entries,
    // level 3 moves to 4 and level 4 stays. If the bike is not in the catalogue the maximum is 0
    // and nothing is raised.
    if (getCurrentBurstTimeLevel() + 1 < getBurstTimeMaxUpgradeLevel()) upgradeBurstTimeLevel();
    // Tested separately from burst time, because the two arrays may differ in length.
    if (getCurrentHeatSinkLevel() + 1 < getHeatSinkMaxUpgradeLevel()) upgradeHeatSinkLevel();
}

// Writes authored data under its own keys in out; the player's stock, levels and unlock flags are
// not part of it.
void InGameData::writeCatalogue(Json& out) const {
    Json bikes = Json::array();
    for (const HoverBikeUpgrades& b : hoverBikeUpgrades)
        bikes.push_back(Json{{"ID", b.ID},
                             {"name", b.name},
                             {"cost", b.cost},
                             {"Acceleration", b.Acceleration},
                             {"Speed", b.Speed},
                             {"Brake", b.Brake},
                             {"TurnRadius", b.TurnRadius},
                             {"TurnSpeed", b.TurnSpeed},
                             {"FuelTank", b.FuelTank},
                             {"Health", b.Health},
                             {"BulletDamage", b.BulletDamage},
                             {"BurstTime", b.BurstTime},
                             {"HeatSink", b.HeatSink}});
    out["hoverBikeUpgrades"] = bikes;
    const UpgradeCosts& c = upgradeCosts;
    out["upgradeCosts"] = Json{{"HB1", c.HB1}, {"HB2", c.HB2}, {"HB3", c.HB3}, {"HB4", c.HB4}, {"HB5", c.HB5}};
    const UpgradeDescriptions& d = upgradeDescriptions;
    out["upgradeDescriptions"] = Json{{"acceleration", d.acceleration}, {"speed", d.speed},
                                      {"brake", d.brake},               {"handling", d.handling},
                                      {"fuel", d.fuel},                 {"health", d.health},
                                      {"armor", d.armor},               {"bulletDamage", d.bulletDamage},
                                      {"burstTime", d.burstTime},       {"heatSink", d.heatSink}};
    Json powerups = Json::array();
    // The loop stays within the valid IDs, so the getters log nothing. Cost is read straight from
    // the table because getPowerupCost would mix in the player's current stock.
    for (int id = 0; id < kPowerupCount; ++id)
        powerups.push_back(Json{{"ID", id},
                                {"title", getPowerupTitle(id)},
                                {"description", getPowerupDescription(id)},
                                {"unlockDistance", getPowerupUnlockDistance(id)},
                                {"cost", powerupMetaData.*(kPowerups[id].cost)}});
    out["powerupMetaData"] = powerups;
    const DailyRewardedAdMetaData& a = dailyRewardedAdMetaData;
    out["dailyRewardedAdMetaData"] = Json{{"DailyAdReward1", a.DailyAdReward1}, {"DailyAdReward2", a.DailyAdReward2},
                                          {"DailyAdReward3", a.DailyAdReward3}, {"DailyAdReward4", a.DailyAdReward4},
                                          {"DailyAdReward5", a.DailyAdReward5}};
    out["freeUpgradeShowTime"] = freeUpgradeShowTime;
}

} // namespace hl
