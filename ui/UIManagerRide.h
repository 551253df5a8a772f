#pragma once

namespace hl {

class Player;
class Scene;
class UIManager;

// What the screen manager asks of the run: the bike controller, its enemy, the follow camera and
// the HUD. Kept in one place so the screen logic reads the same whatever the run offers.
namespace ride {
Player* findPlayer(Scene& scene);
void destroyActiveEnemy(Player* player);
// Back to the garage: the run's bike model goes, the body stops, garage bikes and camera return,
// the enemy is disabled.
void leaveRunForMenus(Player* player);
// HUD refresh at run start (inventory and avatar).
void startRunHud(UIManager& ui);
// The HUD's part of every frame (button colours, fading flashes).
void hudFrame(UIManager& ui);
void startRun(Player* player);
void stopLowFuelSound(Player* player);
void setRewardedAdDiamondMultiplier(Player* player, float multiplier);
// The tilt range of the bike; false when there is no bike.
bool tiltRange(Player* player, float& min, float& max);
void setTiltSensitivity(Player* player, float sensitivity);
void rearmTutorialDelay();
void continueRun(Player* player);
void showGameOver(Player* player);
// The bike is down and the end of its run is on its way (the revive offer or the results).
bool bikeIsDown(const Player* player);
void selectNextLevel();
} // namespace ride

} // namespace hl
