#include "game/GameAssembly.h"

namespace hl {

void buildGame(Scene& scene) {
    // 1. Progress: the save file and the data store answer every later question about the bike.
    buildProgression(scene);
}

} // namespace hl
