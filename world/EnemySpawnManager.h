#pragma once
#include "engine/core/Component.h"

namespace hl {

// The enemy stage (wanted level). For now it keeps the stage a run starts at and the head-start
// distance; creating enemies comes with the enemies themselves.
class EnemySpawnManager : public Component {
public:
    int stage = 1;
    float stageCounter = 1;
    float headStartDistance = 0; // the distance the last head start skipped

    static EnemySpawnManager* Instance();
    void awake() override;
    void onDestroy() override;

    // Reset for a run, at the level's starting wanted level.
    void GameplayStarted();
    // Head start: the stage as if the bike had ridden `distance`.
    void setStage(float distance) { headStartDistance = distance; }
};

} // namespace hl
