#include "app/App.h"

#include "app/BuiltinCommands.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/RunReplay.h"
#include "app/Script.h"

#include "engine/core/Log.h"
#include "game/GameAssembly.h"

#include <cstdio>
#include <string>
#include <vector>

namespace hl {

int runApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "save") return GameApp::runSaveTool(args);

    CommandLine cl;
    std::string error;
    if (!CommandLine::parse(args, cl, error)) {
        std::fprintf(stderr, "hoverlane: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }

    // A recording is checked whole before anything starts: damaged, oversized or from another build
    // is refused like a bad option.
    RunReplay replay;
    if (!cl.replay.empty() && (!replay.load(cl.replay, error) || !replay.prepare(cl, error))) {
        std::fprintf(stderr, "hoverlane: --replay %s\n", error.c_str());
        return 2;
    }
    GameApp game(cl);
    if (!cl.replay.empty()) game.setReplay(&replay);
    if (!game.startUp()) return 1;

    // The ad service's placements, refused like a bad script before the first frame.
    if (!cl.ads.empty() && !configureAds(cl.ads, error)) {
        std::fprintf(stderr, "hoverlane: --ads %s\n", error.c_str());
        game.shutDown();
        return 2;
    }
    // Every command is registered by now, so the whole script is checked before the first frame.
    Script script;
    if (!cl.script.empty() && !script.load(cl.script, error)) {
        std::fprintf(stderr, "hoverlane: %s\n", error.c_str());
        game.shutDown();
        return 2;
    }
    int status = game.run(cl.script.empty() ? nullptr : &script);
    game.shutDown();
    return status;
}

} // namespace hl
