// The screen manager's calls into the run, in one place so the menus know the ride only through it.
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

namespace hl::ride {

void hudFrame(UIManager& ui) { ui.GameplayFeedback(); }

Player* findPlayer(Scene& scene) { return scene.findObjectOfType<Player>(); }

void destroyActiveEnemy(Player* player) {
    // The enemy has no removal of its own yet: its object goes.
    if (player && player->activeEnemy)
        player->activeEnemy->gameObject().scene().destroy(player->activeEnemy->gameObject());
}

void leaveRunForMenus(Player* player) {
    if (player) player->leaveRun();
    if (CameraScript* cam = CameraScript::Instance()) {
        if (Garage* g = Garage::Instance()) g->resetHoverBikePositions();
        cam->toGarage();
    }
    if (player && player->activeEnemy) player->activeEnemy->gameObject().setActive(false);
}

void startRunHud(UIManager& ui) { ui.updateInventoryVisuals(); }

void startRun(Player* player) {
    if (player) player->GameplayStarted();
}

void stopLowFuelSound(Player* player) {
    if (player && player->lowFuelAS && player->lowFuelAS->isPlaying()) player->lowFuelAS->stop();
}

void setRewardedAdDiamondMultiplier(Player* player, float multiplier) {
    if (player) player->setRewardedAdDiamondMultiplier(multiplier);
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

bool bikeIsDown(const Player* player) { return player && player->immobilized; }

// The tutorial's delay before its next lesson starts again here once the tutorial exists.
void rearmTutorialDelay() {}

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
