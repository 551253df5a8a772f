#include "world/EnemySpawnManager.h"

#include "world/LevelManager.h"

namespace hl {

namespace {
EnemySpawnManager* g_instance = nullptr;
}

EnemySpawnManager* EnemySpawnManager::Instance() { return g_instance; }
void EnemySpawnManager::awake() { g_instance = this; }
void EnemySpawnManager::onDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void EnemySpawnManager::GameplayStarted() {
    int start = LevelManager::Instance() ? LevelManager::Instance()->startingWantedLevel : 1;
    stage = start;
    stageCounter = float(start);
    headStartDistance = 0;
}

} // namespace hl
