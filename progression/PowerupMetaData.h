#pragma once
#include <string>

namespace hl {

// The five buyable powerups: title, distance that unlocks it, base price and description.
struct PowerupMetaData {
    std::string hacktivistTitle;
    std::string shieldTitle;
    std::string timeTravelTitle;
    std::string empTitle;
    std::string missileTitle;
    int hacktivistUnlockDistance = 0;
    int shieldUnlockDistance = 0;
    int timeTravelUnlockDistance = 0;
    int empUnlockDistance = 0;
    int missileUnlockDistance = 0;
    int hacktivistCost = 0;
    int shieldCost = 0;
    int timeTravelCost = 0;
    int empCost = 0;
    int missileCost = 0;
    std::string hacktivistDescription;
    std::string shieldDescription;
    std::string timeTravelDescription;
    std::string empDescription;
    std::string missileDescription;
};

} // namespace hl
