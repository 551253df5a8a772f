#pragma once
#include "world/EnemyTuning.h"

#include <string>

namespace hl {

// The templates of the fight, registered by name: the five sentients ("Enemy1" to "Enemy5"), their
// look-ahead probe, the drone, and the bullets and impact marks of the five bikes and the five
// sentient classes.
void registerCombatPrefabs(const CombatTuning& tuning);

std::string enemyPrefabName(int enemyClass);       // 1 to 5
std::string bikeBulletPrefabName(int bikeId);      // 0 to 4
std::string enemyBulletPrefabName(int enemyClass); // 1 to 5
std::string bikeImpactPrefabName(int bikeId);
std::string enemyImpactPrefabName(int enemyClass);
inline constexpr const char* kProbePrefab = "Enemy Probe";
inline constexpr const char* kDronePrefab = "Drone";

} // namespace hl
