// Where one ability use is paid from.
#include "progression/InGameData.h"
#include "run/RunOwner.h"

namespace hl {

namespace {

// The saved stock of one powerup, and the shop's unlock it waits for.
struct Stock {
    int (InGameData::*count)() const;
    void (InGameData::*add)(int);
    bool PlayerData::*unlocked;
};

const Stock& stock_of(Ability a) {
    static const Stock stocks[kAbilityCount] = {
        {&InGameData::getHacktivistInventory, &InGameData::setHacktivistInventory, &PlayerData::isHacktivistUnlocked},
        {&InGameData::getEmpInventory, &InGameData::setEmpInventory, &PlayerData::isEmpUnlocked},
        {&InGameData::getTimeTravelInventory, &InGameData::setTimeTravelInventory, &PlayerData::isTimeTravelUnlocked},
        {&InGameData::getShieldInventory, &InGameData::setShieldInventory, &PlayerData::isShieldUnlocked},
        {&InGameData::getMissileInventory, &InGameData::setMissileInventory, &PlayerData::isMissileUnlocked},
    };
    return stocks[int(a)];
}

} // namespace

int RunOwner::stockLeft(Ability a) {
    const InGameData* data = dataStore();
    const Stock& s = stock_of(a);
    if (!data || !(data->playerData.*s.unlocked)) return 0;
    return (data->*s.count)();
}

int RunOwner::usesLeft(Ability a) { return charges[a] + gifts[a] + stockLeft(a); }

bool RunOwner::pay(Ability a) {
    bool paid = true;
    if (inLevel_ && gifts[a] > 0)
        gifts[a] -= 1;
    else if (charges[a] > 0)
        charges[a] -= 1;
    else if (stockLeft(a) > 0)
        (dataStore()->*stock_of(a).add)(-1);
    else if (gifts[a] > 0)
        gifts[a] -= 1; // a gift left outside a level: the stock never goes below nothing
    else
        paid = false;
    counters.timesUsed[a] += 1;
    return paid;
}

} // namespace hl
