#pragma once
#include <string>
#include <vector>

namespace hl {

struct LocalDateTime;

// Everything the player keeps between launches. Field order is the key order of the save file's
// JSON text; the names are the saved keys, so they stay exactly as they are.
struct PlayerData {
    // Per bike, indexed by bike ID: ownership, then upgrade levels (0 = stock).
    std::vector<int> hoverBikes{1, 0, 0, 0, 0};
    std::vector<int> Acceleration{0, 0, 0, 0, 0};
    std::vector<int> Speed{0, 0, 0, 0, 0};
    std::vector<int> Deacceleration{0, 0, 0, 0, 0}; // carried through loads; nothing reads it
    std::vector<int> Brake{0, 0, 0, 0, 0};
    std::vector<int> Handling{0, 0, 0, 0, 0};
    std::vector<int> FuelTank{0, 0, 0, 0, 0};
    std::vector<int> Health{0, 0, 0, 0, 0};
    std::vector<int> Armor{0, 0, 0, 0, 0};
    std::vector<int> BulletDamage{0, 0, 0, 0, 0};
    std::vector<int> BurstTime{0, 0, 0, 0, 0};
    std::vector<int> HeatSink{0, 0, 0, 0, 0};
    int Diamonds = 500;
    // Powerup unlocks.
    bool isHacktivistUnlocked = false;
    bool isShieldUnlocked = false;
    bool isTimeTravelUnlocked = false;
    bool isEmpUnlocked = false;
    bool isMissileUnlocked = false;
    int levelsUnlocked = 1;
    int powerupUnlockDistanceTravelled = 0;
    // Powerup stock.
    int hacktivist = 5;
    int emp = 4;
    int timeTravel = 4;
    int shield = 4;
    int missile = 3;
    // Lifetime statistics.
    float hoursPlayed = 0;
    int totalVehiclesDestroyed = 0;
    int totalDistanceTravelled = 0;
    int highestDistanceTravelled = 0;
    int totalEnemiesKilled = 0;
    // Daily reward claim dates, "Y/M/D".
    std::string dailyReward1ClaimedDay;
    std::string dailyReward2ClaimedDay;
    std::string dailyReward3ClaimedDay;
    std::string dailyReward4ClaimedDay;
    std::string dailyReward5ClaimedDay;
    int timesPlayed = 0;
    // Free-upgrade offer.
    double timeSinceLastFreeUpgradeOffer = 0.0;
    std::string freeUpgradeOfferDecision; // "BRAKE", "HANDLING" or empty
    bool freeUpgradeClaimed = false;

    // Claim dates start as today with the day reduced by one (no calendar arithmetic: the 1st
    // gives day 0), so they never equal today and every package is claimable on a fresh install.
    PlayerData();

    bool operator==(const PlayerData&) const = default;
};

// "2021/3/14": year, month and day without leading zeros, as the daily rewards compare them.
std::string formatClaimDate(int year, int month, int day);
// Today's date in that form, from the platform's local clock.
std::string todayClaimDate();

} // namespace hl
