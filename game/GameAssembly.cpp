#include "game/GameAssembly.h"

namespace hl {

void buildGame(Scene& scene) {
    // 1. Progress: the save file and the data store answer every later question about the bike.
    buildProgression(scene);
    // 2. The garage shows bike 0, then the menus over it select the last owned bike.
    buildGarage(scene);
    buildMenus(scene);
    // 3. The road and the bike that rides it.
    buildRoad(scene);
    buildRide(scene);
    // 4. Above everything, the notice that says when progress could not be saved or was restored.
    buildSaveNotice(scene);
}

} // namespace hl
