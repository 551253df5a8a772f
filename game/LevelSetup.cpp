// The level manager with the authored levels, and the `level N` script command.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "game/GameAssembly.h"
#include "world/LevelManager.h"
#include "world/LevelsJson.h"

#include <filesystem>

namespace hl {

namespace {

// `level N`: selects level N as the level list or --level does (0 = the endless ride).
void add_level_command() {
    ScriptCommands::add("level", {"level N",
                                  [](const std::vector<std::string>& a) {
                                      int n;
                                      return a.size() == 1 && parseIntArg(a[0], n) && n >= 0
                                                 ? std::string()
                                                 : std::string("wants one whole number >= 0");
                                  },
                                  [](const std::vector<std::string>& a) {
                                      LevelManager* lm = LevelManager::Instance();
                                      if (!lm) return std::string("no level manager in the scene");
                                      int n = 0;
                                      parseIntArg(a[0], n);
                                      lm->setLevel(n);
                                      return std::string();
                                  }});
}

} // namespace

void buildLevels(Scene& scene) {
    LevelManager* lm = LevelManager::Instance();
    if (!lm) lm = &scene.createObject("Level Manager").addComponent<LevelManager>();
    loadLevels(std::filesystem::path(HL_ASSET_DIR) / "levels.json", lm->levels);
    add_level_command();
}

} // namespace hl
