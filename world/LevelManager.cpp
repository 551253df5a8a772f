#include "world/LevelManager.h"

#include "engine/core/Log.h"

namespace hl {

namespace {
LevelManager* g_instance = nullptr;
}

LevelManager* LevelManager::Instance() { return g_instance; }
void LevelManager::awake() { g_instance = this; }
void LevelManager::onDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void LevelManager::setLevel(int levelNo) {
    if (levelNo != 0) {
        Log::warning("LevelManager: level %d has no record yet; riding the endless road", levelNo);
        levelNo = 0;
    }
    currentLevel = levelNo;
    // The endless ride: no objectives, no timer.
    levelState = LevelState::None;
    levelConcluded = false;
    travelDistance = 0;
    maintainTopSpeedTime = 0;
    startingWantedLevel = 1;
}

} // namespace hl
