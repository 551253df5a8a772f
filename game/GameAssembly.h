#pragma once

#include <string>

namespace hl {

class Player;
class RunHud;
class Scene;
class Transform;

// Builds the whole game scene at start-up, in the order the game needs: the save and data store,
// the garage and menus, the road, the bike, the camera. Each part lives in its own file of game/.
void buildGame(Scene& scene);

// The parts, each owned by its own file.
void buildProgression(Scene& scene); // game/ProgressionSetup.cpp: SaveSerial, InGameData
void buildGarage(Scene& scene);      // game/GarageScene.cpp: turntable, display bikes, garage backdrop
void buildMenus(Scene& scene);       // game/MenuScreens.cpp: the canvas, UIManager and every panel
void buildLevels(Scene& scene);      // game/LevelSetup.cpp: the level manager, its records, remote configuration
void buildRoad(Scene& scene);        // game/RoadScene.cpp: road pool, lanes, rails, city
void buildRide(Scene& scene);        // game/RideSetup.cpp: the player's bike, camera, input, engine sound
void buildGhost(Scene& scene);       // game/GhostSetup.cpp: the best run's translucent bike
void buildHud(Scene& scene);         // game/HudScreen.cpp: the run's bars, readouts, abilities and warnings
// game/HudMotion.cpp: the HUD's portrait, halos, glows, wiggles and the fuel arrow's label; called by
// buildHud before the clusters are mirrored.
void buildHudMotion(Scene& scene, Transform& hudPanel, RunHud& hud, Player* bike);
void buildTutorial(Scene& scene);    // game/TutorialSetup.cpp: the in-run lessons and their overlay
void buildTraffic(Scene& scene);     // game/TrafficSetup.cpp: vehicle templates, the traffic pool
void buildCombat(Scene& scene);      // game/CombatSetup.cpp: sentients, drone, guns and their pools
void buildAds(Scene& scene);         // game/AdsSetup.cpp: the local ad service and its video panel
void buildAbilities(Scene& scene);   // game/AbilityModels.cpp: the powerups' effects and sounds
void buildRunOwner(Scene& scene);    // game/RunWiring.cpp: the run's owner
void wireGame(Scene& scene);         // game/RunWiring.cpp: who hears the run's and the garage's events
void buildSaveNotice(Scene& scene);  // game/NoticeScreen.cpp: the notice about the player's files
void buildDemoMark(Scene& scene);    // game/DemoMark.cpp: the "DEMO" mark over the attract mode's run

// The game's script commands. Each finds what it acts on when it runs, so all of them are known,
// and a script checked, before anything is built. Each is owned by the file of what it drives.
void addGameScriptCommands();
void addFuelCommand();       // game/RideSetup.cpp: fuel
void addAdCommands();        // game/AdsSetup.cpp: ad, date
void addLevelCommand();      // game/LevelSetup.cpp: level
void addTrafficSpawnKinds(); // game/TrafficSetup.cpp: spawn LTV|HTV|Enemy1..Enemy5
void addPickupCommands();    // game/SpawnerCommands.cpp: spawn of pickups and mines, damage, set
void addRunEndCommand();     // game/RunEndCommand.cpp: endrun
void addTelemetryCommands(); // game/TelemetryCommands.cpp: settle

// --ads FILE: the local ad service's placements. False with the file and the problem.
bool configureAds(const std::string& file, std::string& error);

} // namespace hl
