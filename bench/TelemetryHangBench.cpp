#include "bench/HeadlessGame.h"
#include "bench/LoopbackServer.h"
#include "engine/platform/Application.h"
#include "services/CustomAnalytics.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

using namespace hl;
using hl::bench::HeadlessGame;
using hl::bench::LoopbackServer;

// A phone's ride, frames paced at 60 a second, while every telemetry post goes to an endpoint that
// takes the connection and never answers: a level event and a purchase are started every half
// second, so all the post slots stay busy. The longest frame shows that no frame waits on a post;
// quitMs is how long the game takes to go with its posts still hanging.
static void BM_FramesWhileTelemetryHangs(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "hoverlane-telemetry-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    LoopbackServer server(dir, "{}", {"--hang"});
    if (server.port == 0) {
        state.SkipWithError("the test server did not start");
        return;
    }
    auto game = std::make_unique<HeadlessGame>(dir / "save");
    Application::setPlatform(RuntimePlatform::Android); // the phone posts its runs
    CustomAnalytics* analytics = CustomAnalytics::Instance();
    analytics->telemetry.baseUrl = server.url("/t/");
    analytics->telemetry.caFile = server.cert;
    if (std::string why = game->startRun(); !why.empty()) {
        Application::setPlatform(RuntimePlatform::Editor);
        state.SkipWithError(why.c_str());
        return;
    }
    using clock = std::chrono::steady_clock;
    double longestMs = 0;
    long frames = 0;
    size_t mostInFlight = 0;
    for (auto _ : state) {
        const auto end = clock::now() + std::chrono::milliseconds(12000);
        while (clock::now() < end) {
            const auto start = clock::now();
            if (frames % 30 == 0) {
                analytics->startRoutine(analytics->LevelEvent(1, LevelStatus::Start));
                analytics->startRoutine(analytics->PowerupPurchaseEvent(0, 1, 0, 0, 0));
            }
            game->frame();
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
            if (ms > longestMs) longestMs = ms;
            mostInFlight = std::max(mostInFlight, analytics->telemetry.inFlight());
            ++frames;
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["longestFrameMs"] = longestMs;
    state.counters["mostInFlight"] = double(mostInFlight);
    state.counters["inFlightAtQuit"] = double(analytics->telemetry.inFlight());
    state.counters["posted"] = analytics->telemetry.posted;
    state.counters["failed"] = analytics->telemetry.failed;
    const auto quitStart = clock::now();
    game.reset();
    state.counters["quitMs"] = std::chrono::duration<double, std::milli>(clock::now() - quitStart).count();
    Application::setPlatform(RuntimePlatform::Editor);
}
BENCHMARK(BM_FramesWhileTelemetryHangs)->Iterations(1)->Unit(benchmark::kMillisecond);
