#pragma once
#include "engine/core/Component.h"

namespace hl {

enum class LevelState : int32_t { None = 0, Start = 1, End = 2, Fail = 3 };

// The numbered levels and their objectives. For now only the endless ride (level 0) exists: the
// level records, objectives and timer come with the levels themselves.
class LevelManager : public Component {
public:
    LevelState levelState = LevelState::None;
    int currentLevel = 0;      // 0 = endless ride
    bool levelConcluded = false;
    float travelDistance = 0;  // objective counters read by the bike
    float maintainTopSpeedTime = 0;
    int startingWantedLevel = 1;
    // Pickup objectives counted down by the bike.
    int collectDiamonds = 0;
    int collectFuelCan = 0;
    int collectHealthPack = 0;

    static LevelManager* Instance();
    void awake() override;
    void onDestroy() override;

    // Selects a level; without authored level records only the endless ride can be selected.
    void setLevel(int levelNo);
    // A revived run goes on with the level as it was.
    void continueLevel() {}
};

} // namespace hl
