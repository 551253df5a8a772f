#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class LevelManager;
namespace ui {
class Text;
}

// The level's part of the run results: the reward line and the next-level button.
class LevelResults : public Component {
public:
    // Authored by the results builder.
    Ref<ui::Text> levelReward, levelRewardDiamonds;
    Ref<GameObject> buttonNextLevel;
    Ref<LevelManager> levelManager; // handed over by game/

    // After a completed level the reward line shows and, when there is a next level, its button;
    // returns the diamonds to pay: the reward on a first completion, else 0.
    int getLevelReward();
    // A finished level with a level after it: the results offer the next level.
    bool nextLevelOffered() const;

private:
    char buf_[16] = {};
};

} // namespace hl
