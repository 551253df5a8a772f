#include "bench/HeadlessGame.h"
#include "bench/LoopbackServer.h"
#include "engine/platform/Application.h"
#include "progression/RemoteConfigManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using namespace hl;
using hl::bench::HeadlessGame;
using hl::bench::LoopbackServer;


// Whole frames of the game's menu, paced at 60 a second, while the remote configuration is fetched
// from a server that answers after 8 s: the longest frame shows that the fetch never holds one up.
static void BM_FramesDuringSlowConfigFetch(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "hoverlane-fetch-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    LoopbackServer server(dir, R"({"level1": {"completionReward": 77}})", {"--delay", "8"});
    if (server.port == 0) {
        state.SkipWithError("the test server did not start");
        return;
    }
    // The whole game as a headless run has it, on a fresh save.
    HeadlessGame game(dir / "save"); // beside the server's certificate, which it must not remove
    RemoteConfigManager* rc = RemoteConfigManager::Instance();
    rc->source = "https://127.0.0.1:" + std::to_string(server.port) + "/config.json";
    rc->caFile = server.cert;
    rc->startUp();
    using clock = std::chrono::steady_clock;
    double longestMs = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto end = clock::now() + std::chrono::milliseconds(9500);
        while (clock::now() < end) {
            const auto start = clock::now();
            game.frame();
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
            if (ms > longestMs) longestMs = ms;
            ++frames;
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["longestFrameMs"] = longestMs;
    state.counters["applied"] = rc->lastOrigin == ConfigOrigin::Remote ? 1 : 0;
}
BENCHMARK(BM_FramesDuringSlowConfigFetch)->Iterations(1)->Unit(benchmark::kMillisecond);
