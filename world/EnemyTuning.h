#pragma once
#include <array>
#include <string>

namespace hl {

// One sentient class as authored in assets/tuning/combat.json ("classes", class 1 first).
struct EnemyClassTuning {
    float health = 100;
    float farFromPlayer = 12; // how far ahead of the bike the speed law aims
    float bulletDamage = 10;
    float bulletFireRate = 15;
    float bulletSpeed = 15; // travel per physics step
    float gunRotationRange = 15;
    float burstTime = 1;  // seconds of one burst
    float heatSink = 2;   // seconds of silence between bursts
    float hoverMotion = 0.08f;
    float YZeroCrossing = -0.25f;
    float rantDelay = 3;  // silence after each voice line
    int currentLane = 0;  // the lane it keeps to once created
};

// The pool sizes of the guns: the bike's pools copy its template that many times, the enemies'
// pools hold `enemyBullets` / `enemyImpacts` objects split evenly over the five class templates.
struct GunPoolTuning {
    int bikeBullets = 40;
    int bikeImpacts = 24;
    int enemyBullets = 100;
    int enemyImpacts = 50;
};

struct DroneTuning {
    float speed = 9;
    float hoverMotion = 0.4f;
    float height = 9;     // over the road
    float loopLength = 140; // of the patrol ahead of the bike, along z
};

struct CombatTuning {
    static constexpr int kClasses = 5;
    std::array<EnemyClassTuning, kClasses> classes{};
    float baseDistance = 150; // distance unit of the appearance rule
    int enemiesPerClass = 2;  // copies of each template made before the first run
    GunPoolTuning pools;
    DroneTuning drone;
};

// Reads the tuning text over the defaults; a field of the wrong type or out of range is logged
// with the file and field and keeps its default. Returns how many problems were logged.
int parseCombatTuning(const std::string& text, const std::string& fileName, CombatTuning& out);
// The file, or the defaults with an error logged when it cannot be read.
CombatTuning loadCombatTuning(const std::string& path);

} // namespace hl
