#include "app/App.h"

#include "app/BuiltinCommands.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/RunReplay.h"
#include "app/Script.h"

#include "engine/core/Log.h"
#include "engine/platform/FrameLoop.h"
#include "game/GameAssembly.h"
#include "services/LocalAdService.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace hl {
namespace {

// A window needs a display: X11's or Wayland's, or a video driver named on purpose.
bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

} // namespace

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

    // What the game runs on lives on the heap: a platform that turns the frames itself (a browser
    // page) leaves this function before the game ends.
    struct Session {
        RunReplay replay;
        std::unique_ptr<GameApp> game;
        Script script;
        LocalAdConfig ads;
    };
    auto session = std::make_shared<Session>();
    // A recording is checked whole before anything starts: damaged, oversized or from another build
    // is refused like a bad option.
    RunReplay& replay = session->replay;
    if (!cl.replay.empty() && (!replay.load(cl.replay, error) || !replay.prepare(cl, error))) {
        std::fprintf(stderr, "hoverlane: --replay %s\n", error.c_str());
        return 2;
    }
    // The script and the ads file are checked before anything loads: a mistake costs no start-up.
    session->game = std::make_unique<GameApp>(cl);
    GameApp& game = *session->game;
    if (!cl.replay.empty()) game.setReplay(&replay);
    game.registerScriptCommands();
    Script& script = session->script;
    if (!cl.script.empty() && !script.load(cl.script, error)) {
        std::fprintf(stderr, "hoverlane: %s\n", error.c_str());
        return 2;
    }
    LocalAdConfig& ads = session->ads;
    if (!cl.ads.empty() && !readLocalAdConfig(cl.ads, ads, error)) {
        std::fprintf(stderr, "hoverlane: --ads %s\n", error.c_str());
        return 2;
    }
    if (!cl.headless && !cl.offscreen && !displayNamed()) {
        GameApp::sayNoWindow("no display: DISPLAY and WAYLAND_DISPLAY are not set");
        return 2;
    }
    if (!game.startUp()) {
        game.shutDown();
        return 2;
    }

    // The ad service's placements, once the game has built its service.
    if (!cl.ads.empty() && !configureAds(cl.ads, error)) {
        std::fprintf(stderr, "hoverlane: --ads %s\n", error.c_str());
        game.shutDown();
        return 2;
    }
    game.beginRun(cl.script.empty() ? nullptr : &script);
    return FrameLoop::run([session] { return session->game->step(); },
                          [session] {
                              int status = session->game->endRun();
                              session->game->shutDown();
                              return status;
                          });
}

} // namespace hl
