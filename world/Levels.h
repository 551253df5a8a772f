#pragma once
#include <string>

namespace hl {

// The authored definition of one level (level n is record n - 1). The field names are also the
// keys of a level's object in assets/levels.json and in the remote configuration.
struct Levels {
    std::string instruction;           // the briefing shown when the level is selected
    int collectDiamonds = 0;
    int destroyTraffic = 0;
    int destroyHTV = 0;
    int destroyLTV = 0;
    float travelDistance = 0;          // metres
    float time = 0;                    // the time limit in seconds
    int maintainTopSpeedTime = 0;      // seconds at top speed
    int collectFuelCan = 0;
    int collectHealthPack = 0;
    int destroySentient = 0;
    int hackOnSentient = 0;
    int hackOnMine = 0;
    int shield = 0;
    int travelTime = 0;
    int destroyTrafficByShockwave = 0;
    int destroySentientByShockwave = 0;
    int destroySentientByMissile = 0;
    int startingWantedLevel = 1;
    // Free uses of each powerup for this level.
    int giveHacktivist = 0;
    int giveShield = 0;
    int giveTimeTravel = 0;
    int giveShockwave = 0;
    int giveMissile = 0;
    int completionReward = 0;          // diamonds for the first completion

    bool operator==(const Levels&) const = default;
};

} // namespace hl
