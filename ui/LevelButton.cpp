/*
 * Derives a button's look by comparing its level with the save's unlocked count, and drives level
 * selection from that. onEnable paints the look and, for the next level, selects it and scrolls
 * the list to it; update keeps the ring in step with the level manager; OnClick selects the level
 * and starts play.
 */
#include "ui/LevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/InGameData.h"
#include "ui/UIManager.h"
#include "world/LevelManager.h"

namespace hl {

namespace {
int levels_unlocked() {
    // Without a save store level 1 still counts as unlocked.
    InGameData* store = InGameData::Instance();
    return store ? store->playerData.levelsUnlocked : 1;
}
} // namespace

LevelButton::Look LevelButton::look() const {
    const int unlocked = levels_unlocked();
    // With 4 unlocked, levels 1 to 3 are completed, 4 is next and 5 is locked.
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
    // The next level has no flag, so Look cannot index flagSprites directly: Completed is 2, its
    // flag is at 1.
    const size_t f = l == Look::Completed ? 1 : 0;
    if (l != Look::Next && f < flagSprites.size()) flag->sprite = flagSprites[f];
}

void LevelButton::onEnable() {
    const Look l = look();
    showLook(l);
    if (l != Look::Next) return;
    if (LevelManager* lm = LevelManager::Instance()) lm->setLevel(level);
    // SnapTo counts from 0, level from 1.
    if (UIManager* ui = UIManager::Instance()) ui->SnapTo(level - 1);
}

void LevelButton::update() {
    LevelManager* lm = LevelManager::Instance();
    const bool selected = lm && lm->currentLevel == level;
    if (GameObject* ring = rotateMe.get())
        if (ring->activeSelf() != selected) ring->setActive(selected);
}

bool LevelButton::OnClick() {
    if (look() == Look::Locked) return false;
    LevelManager* lm = LevelManager::Instance();
    if (!lm) return false;
    lm->setLevel(level);
    if (lm->currentLevel != level) return false; // no record for it
    UIManager* ui = UIManager::Instance();
    if (ui) ui->OnClickPlay();
    return ui != nullptr;
}

} // namespace hl
