/*
 * Reads the level manager's state, updates the reward line and the next-level button to match, and
 * hands the payout back to the caller. One call does both, so the amount on screen is the amount
 * returned. A missing manager counts as a level not completed, with a reward of 0.
 */
#include "ui/LevelResults.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "world/LevelManager.h"

#include <cstdio>

namespace hl {

namespace {
void set_shown(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}
} // namespace

int LevelResults::getLevelReward() {
    LevelManager* lm = levelManager.get();
    const bool completed = lm && lm->levelState == LevelState::End;
    const int r = lm ? lm->rewardDue() : 0;
    // The next level's button only where a next level exists.
    set_shown(buttonNextLevel.get(), nextLevelOffered());
    set_shown(levelReward ? &levelReward->gameObject() : nullptr, completed);
    if (ui::Text* t = levelRewardDiamonds.get()) {
        set_shown(&t->gameObject(), completed);
        std::snprintf(buf_, sizeof buf_, "%d", r);
        t->text = buf_;
    }
    return r;
}

bool LevelResults::nextLevelOffered() const {
    const LevelManager* lm = levelManager.get();
    // Finished level 3 offers the button only if hasLevel(4) holds.
    return lm && lm->levelState == LevelState::End && lm->hasLevel(lm->currentLevel + 1);
}

} // namespace hl
