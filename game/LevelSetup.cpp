// The level manager with the authored levels, the remote configuration that may rewrite them, and
// the `level N` script command.
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progression/RemoteConfigManager.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "game/ConfigFile.h"
#include "game/GameAssembly.h"
#include "world/LevelManager.h"
#include "world/LevelsJson.h"

#include <filesystem>

namespace hl {

namespace {

// `level N`: selects level N as the level list or --level does (0 = the endless ride).
void add_level_command() {
    // The first function checks the arguments and returns an error text, empty when they are fine;
    // the second acts. The second reads a[0] without looking at the size, so it must only run on
    // arguments the first has accepted.
    ScriptCommands::add("level", {"level N",
                                  [](const std::vector<std::string>& a) {
                                      int n;
                                      // The order of the tests matters: the size comes first so
                                      // that a[0] exists, and n is compared only once parsing has
                                      // filled it. `level` and `level 1 2` stop at the size,
                                      // `level -1` goes no further than the last test.
                                      return a.size() == 1 && parseIntArg(a[0], n) && n >= 0
                                                 ? std::string()
                                                 : std::string("wants one whole number >= 0");
                                  },
                                  [](const std::vector<std::string>& a) {
                                      Scene* scene = Scene::active();
                                      LevelManager* lm = scene ? scene->findObjectOfType<LevelManager>(true) : nullptr;
                                      if (!lm) return std::string("no level manager in the scene");
                                      int n = 0;
                                      parseIntArg(a[0], n);
                                      lm->setLevel(n);
                                      return std::string();
                                  }});
}

void build_remote_config(Scene& scene) {
    GameObject& go = scene.createObject("Remote Config");
    // Switched off before the component is added and on again at the end, so activation finds
    // source, levelCount and applyLevel already set.
    go.setActive(false);
    auto& rc = go.addComponent<RemoteConfigManager>();
    rc.source = configuredText(Application::assetPath("config.json"), "remoteConfigUrl", "nothing is fetched");
    // Both callbacks keep this Ref and test it at each call, as they outlive this function.
    const Ref<LevelManager> levels(scene.findObjectOfType<LevelManager>(true));
    rc.levelCount = [levels] { return levels ? levels->levelCount() : 0; };
    rc.applyLevel = [levels](int index, const Json& value, std::string& refused) {
        LevelManager* lm = levels.get();
        // index counts from 0 and level numbers from 1, so index 0 is checked as level 1 and
        // written to levels[0]. An entry without a matching level counts as handled: true comes
        // back and refused stays untouched.
        if (!lm || !lm->hasLevel(index + 1)) return true;
        return applyLevelObject(value, lm->levels[size_t(index)], refused);
    };
    go.setActive(true);
}

} // namespace

void buildLevels(Scene& scene) {
    LevelManager* lm = scene.findObjectOfType<LevelManager>(true);
    if (!lm) lm = &scene.createObject("Level Manager").addComponent<LevelManager>();
    // applyLevel edits entries of this same array, so the authored levels are loaded before the
    // remote configuration is built.
    loadLevels(Application::assetPath("levels.json"), lm->levels);
    // The level manager exists before the first configuration is applied.
    build_remote_config(scene);
}

void addLevelCommand() { add_level_command(); }

} // namespace hl
