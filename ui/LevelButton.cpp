/*
 * Drives one entry of the level list from the save's unlocked count. Enabling it picks its look
 * and, for the next level to play, also selects that level and scrolls to it. Each update then
 * follows the manager's current level for the ring, and a press selects the level before starting
 * the run.
 */
#include "ui/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/InGameData.h"
#include "ui/LevelList.h"
#include "ui/RunFlow.h"
#include "world/LevelManager.h"

namespace hl {

LevelButton::Look LevelButton::look() const {
    // With 3 unlocked, levels 1 and 2 are completed, 3 is next and 4 is locked. Without a save
    // only level 1 is open.
    const int unlocked = inGameData ? inGameData->playerData.levelsUnlocked : 1;
    if (level < unlocked) return Look::Completed;
    if (level == unlocked) return Look::Next;
    return Look::Locked;
}

void LevelButton::showLook(Look l) {
    const size_t i = size_t(l);
    if (ui::Image* circle = circleImage.get()) {
        if (i < circleSprites.size()) circle->sprite = circleSprites[i];
        if (i < circleColors.size()) circle->color = circleColors[i];
    }
    ui::Image* flag = flagImage.get();
    if (!flag) return;
    flag->gameObject().setActive(l != Look::Next);
    const size_t f = l == Look::Completed ? 1 : 0;
    if (l != Look::Next && f < flagSprites.size()) flag->sprite = flagSprites[f];
}

void LevelButton::onEnable() {
    const Look l = look();
    showLook(l);
    if (l != Look::Next) return;
    if (LevelManager* lm = levelManager.get()) lm->setLevel(level);
    // Levels count from 1, the list's buttons from 0.
    if (LevelList* l = list.get()) l->SnapTo(level - 1);
}

void LevelButton::update() {
    LevelManager* lm = levelManager.get();
    const bool selected = lm && lm->currentLevel == level;
    if (GameObject* ring = rotateMe.get())
        if (ring->activeSelf() != selected) ring->setActive(selected);
}

bool LevelButton::OnClick() {
    if (look() == Look::Locked) return false;
    LevelManager* lm = levelManager.get();
    if (!lm) return false;
    lm->setLevel(level);
    // Checked before play starts, so a refused selection cannot start a run on another level.
    if (lm->currentLevel != level) return false; // no record for it
    RunFlow* run = runFlow.get();
    if (run) run->OnClickPlay();
    return run != nullptr;
}

} // namespace hl
