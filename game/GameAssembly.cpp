#include "game/GameAssembly.h"
#include "game/SpawnerSetup.h"

namespace hl {

void buildGame(Scene& scene) {
    // Progress: the save file and the data store answer every later question about the bike.
    buildProgression(scene);
    // The garage shows bike 0, then the menus over it select the last owned bike.
    buildGarage(scene);
    buildMenus(scene);
    // The road and the bike that rides it.
    buildRoad(scene);
    buildRide(scene);
    buildSpawners(scene);
    // Then the listeners, once everything they connect exists.
    wireGame(scene);
}

} // namespace hl
