#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class CameraScript;
class Garage;
class GarageTurntable;
class InGameTutorial;
class LevelManager;
class OfferPopUps;
class Player;
class RunHud;
class ScreenSwitch;

// The ways into, through and out of a run: play (the garage turns the bike to the road and it
// drives off), pause, resume, restart, next level and quit, and what the bike, its chaser and the
// garage do when the screens leave a run for the menus.
class RunFlow : public Component {
public:
    // The game's data and services it reads, handed over by game/.
    Ref<Garage> garage;
    Ref<LevelManager> levelManager;
    Ref<InGameTutorial> inGameTutorial;
    Ref<CameraScript> cameraScript;

    // What it drives, handed over by game/; the bike is looked up again when empty.
    Ref<ScreenSwitch> screens;
    Ref<OfferPopUps> offers;
    Ref<GarageTurntable> turntable;
    Ref<RunHud> hud;
    Ref<Player> player;

    void awake() override;

    void OnClickPlay();
    void OnClickPause();
    void pauseTime();
    void onClickResume();
    void OnClickRestart();
    void OnClickNextLevel();
    void OnQuitDown();

    // The sliding panels of the menu leave before the ride.
    void leaveMenuSlides();
    // The turntable stops, the offer's diamond multiplier is kept and the disk turns to the road.
    void driveOff(float diamondMultiplier);
    void setDiskToExitRotation();

    // The HUD shows the run and the bike starts it.
    void startRun();
    // The chasing enemy goes for good.
    void endChase();
    // Back to the garage: the run's bike model goes, the body stops, garage bikes and camera
    // return, the chasing enemy is disabled.
    void leaveRunForMenus();

private:
    Player* findPlayer();
    // The tutorial's delay before its next lesson starts again.
    void rearmTutorialDelay();
    // The pause's second half after `seconds` of real time: a lesson holds the clock at 0.
    Routine pauseAfterRealtime(float seconds);
};

} // namespace hl
