#include "game/GameAssembly.h"
#include "game/SpawnerSetup.h"
#include "ui/ScreenData.h"

namespace hl {

void addGameScriptCommands() {
    addFuelCommand();
    addAdCommands();
    addLevelCommand();
    addTrafficSpawnKinds();
    addPickupCommands();
    addRunEndCommand();
    addTelemetryCommands();
}

void buildGame(Scene& scene) {
    addGameScriptCommands();
    // The run's owner first: every part after it may ask where the run stands.
    buildRunOwner(scene);
    // Progress: the save file and the data store answer every later question about the bike.
    buildProgression(scene);
    // The levels, which the level list of the menus and the bike's run start read.
    buildLevels(scene);
    // The garage shows bike 0, then the menus over it select the last owned bike.
    buildGarage(scene);
    buildMenus(scene);
    // The road and the bike that rides it.
    buildRoad(scene);
    buildRide(scene);
    buildGhost(scene);
    // Traffic on that road, placed ahead of the bike's camera.
    buildTraffic(scene);
    // Pickups and mine fields laid along the road.
    buildSpawners(scene);
    // The fight on that road: the sentients, the drone, the guns and their bullets.
    buildCombat(scene);
    // The powerups' effects the bike sets off: shockwave, shield, missile, the jump.
    buildAbilities(scene);
    // The run's HUD over all of it: the bike, its controls, the pickups' sparkles.
    buildHud(scene);
    // The lessons over the HUD, lifting its controls above their dimming.
    buildTutorial(scene);
    // Above everything, the notice that says when progress could not be saved or was restored.
    buildSaveNotice(scene);
    // Over a demo run, the mark that says so.
    buildDemoMark(scene);
    // The ad service's video covers everything while it plays.
    buildAds(scene);
    // Then the listeners, once everything they connect exists, and what each screen reads.
    wireGame(scene);
    handScreenData(scene);
}

} // namespace hl
