#pragma once
#include <string>

namespace hl {

// What one run amounts to, handed from the ride to the results screen and to telemetry when the
// run ends. It lives in the lowest of the game's folders because telemetry reads it too.
struct RunResult {
    std::string gameOverReason;
    int hoverBikeId = 0;
    std::string hoverBikeName{}; // the catalogue's name of that bike
    int level = 0; // 0 = the endless ride
    bool levelCompleted = false;

    // Statistics of the run.
    int distanceTravelled = 0;
    int diamondsCollected = 0;
    float timePlayed = 0;
    int enemiesKilled = 0;
    int trafficVehicleDestroyed = 0;
    float topSpeedMaintained = 0;

    // Multipliers and the head start the diamonds are reckoned with.
    float abilityDiamondMultiplier = 1;
    float rewardedAdDiamondMultiplier = 1;
    float abilityHeadStart = 0;

    // The bike's state at the end and the wanted level reached, for telemetry.
    float fuelLeft = 0;
    float healthLeft = 0;
    int enemyStage = 0;

    // Ability uses in this run.
    int powerupHacktivistTimesUsed = 0;
    int powerupShieldTimesUsed = 0;
    int powerupTimeTravelTimesUsed = 0;
    int powerupShockwaveTimesUsed = 0;
    int powerupMissileTimesUsed = 0;
};

} // namespace hl
