// The screen manager's calls into the run. Parts of the run that are still being built (the tutorial,
// the enemy's own removal) are used as soon as their classes offer them.
#include "ui/UIManagerRide.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progression/Garage.h"
#include "ride/CameraScript.h"
#include "ride/Player.h"
#include "ui/UIManager.h"
#include "world/Enemy.h"
#include "world/LevelManager.h"

#if __has_include("world/InGameTutorial.h")
#include "world/InGameTutorial.h"
#define HL_HAS_TUTORIAL 1
#endif

namespace hl::ride {

namespace {
template <class E> void destroyEnemy(E& enemy) {
    if constexpr (requires { enemy.DestroyMe(); })
        enemy.DestroyMe();
    else
        enemy.gameObject().scene().destroy(enemy.gameObject());
}
template <class E> void disableEnemy(E& enemy) {
    if constexpr (requires { enemy.DisableMe(); })
        enemy.DisableMe();
    else
        enemy.gameObject().setActive(false);
}
template <class U> void hudRunStart(U& ui) {
    if constexpr (requires { ui.updateInventoryVisuals(); }) ui.updateInventoryVisuals();
    if constexpr (requires { ui.GameplayStarted(); }) ui.GameplayStarted();
}
template <class U> void hudFrameOf(U& ui) {
    if constexpr (requires { ui.updateButtonColors(); }) ui.updateButtonColors();
    if constexpr (requires { ui.GameplayFeedback(); }) ui.GameplayFeedback();
}
} // namespace

void hudFrame(UIManager& ui) { hudFrameOf(ui); }

Player* findPlayer(Scene& scene) { return scene.findObjectOfType<Player>(); }

void destroyActiveEnemy(Player* player) {
    if (player && player->activeEnemy) destroyEnemy(*player->activeEnemy);
}

void leaveRunForMenus(Player* player) {
    if (player) player->leaveRun();
    if (CameraScript* cam = CameraScript::Instance()) {
        if (Garage* g = Garage::Instance()) g->resetHoverBikePositions();
        cam->toGarage();
    }
    if (player && player->activeEnemy) disableEnemy(*player->activeEnemy);
}

void startRunHud(UIManager& ui) { hudRunStart(ui); }

void startRun(Player* player) {
    if (player) player->GameplayStarted();
}

void stopLowFuelSound(Player* player) {
    if (player && player->lowFuelAS && player->lowFuelAS->isPlaying()) player->lowFuelAS->stop();
}

void setRewardedAdDiamondMultiplier(Player* player, float multiplier) {
    if (player) player->rewardedAdDiamondMultiplier = multiplier;
}

bool tiltRange(Player* player, float& min, float& max) {
    if (!player) return false;
    min = player->tiltSensitivityMIN;
    max = player->tiltSensitivityMAX;
    return true;
}

void setTiltSensitivity(Player* player, float sensitivity) {
    if (player) player->tiltSensitivity = sensitivity;
}

void continueRun(Player* player) {
    if (player) player->continueGameplay();
}

void showGameOver(Player* player) {
    if (player) player->showGameOver();
}

void rearmTutorialDelay() {
#ifdef HL_HAS_TUTORIAL
    if (InGameTutorial* t = InGameTutorial::Instance())
        t->currentDelayBeforeNextTutorial = t->delayBeforeNextTutorial;
#endif
}

void selectNextLevel() {
    if (LevelManager* lm = LevelManager::Instance()) lm->setLevel(lm->currentLevel + 1);
}

} // namespace hl::ride

namespace hl {
Player* UIManager::findPlayer() {
    if (!player) player.reset(ride::findPlayer(scene()));
    return player.get();
}
} // namespace hl
