#include "game/GameAssembly.h"

#include "engine/core/Scene.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"

namespace hl {

// The save comes first: the data store loads the file into its default record as it wakes.
void buildProgression(Scene& scene) {
    GameObject& data = scene.createObject("GameData");
    data.addComponent<SaveSerial>();
    data.addComponent<InGameData>();
}

} // namespace hl
