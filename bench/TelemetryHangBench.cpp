#include "bench/HeadlessGame.h"
#include "bench/LoopbackServer.h"
#include "engine/platform/Application.h"
#include "services/CustomAnalytics.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

using namespace hl;
using hl::bench::HeadlessGame;
using hl::bench::LoopbackServer;

namespace {
// This thread's CPU time: what a frame costs whatever else the machine is running.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
} // namespace

// A phone's ride, frames paced at 60 a second, while every telemetry post goes to an endpoint that
// takes the connection and never answers: a level event and a purchase are started every half
// second, so all the post slots stay busy. The longest frame shows that no frame waits on a post;
// longestFrameCpuMs is the same frame in this thread's CPU time, which a busy machine does not
// stretch; quitMs is how long the game takes to go with its posts still hanging. Argument 0 is the same ride
// with nothing posted, to tell the game's own longest frame from the network's.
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
    const bool posting = state.range(0) != 0;
    analytics->telemetry.baseUrl = posting ? server.url("/t/") : "";
    analytics->telemetry.caFile = server.cert;
    analytics->telemetry.prepare(); // as the game does before its first frame
    if (std::string why = game->startRun(); !why.empty()) {
        Application::setPlatform(RuntimePlatform::Editor);
        state.SkipWithError(why.c_str());
        return;
    }
    using clock = std::chrono::steady_clock;
    double longestMs = 0;
    long frames = 0, over10Ms = 0;
    double longestCpuMs = 0;
    std::vector<double> times;
    times.reserve(1000);
    size_t mostInFlight = 0;
    for (auto _ : state) {
        const auto end = clock::now() + std::chrono::milliseconds(12000);
        while (clock::now() < end) {
            const auto start = clock::now();
            if (frames % 30 == 0) {
                analytics->startRoutine(analytics->LevelEvent(1, LevelStatus::Start));
                analytics->startRoutine(analytics->PowerupPurchaseEvent(0, 1, 0, 0, 0));
            }
            const double cpuStart = thread_cpu_ms();
            game->frame();
            const double cpuMs = thread_cpu_ms() - cpuStart;
            if (cpuMs > longestCpuMs) longestCpuMs = cpuMs;
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
            if (ms > longestMs) longestMs = ms;
            over10Ms += ms > 10;
            times.push_back(ms);
            mostInFlight = std::max(mostInFlight, analytics->telemetry.inFlight());
            ++frames;
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
    }
    state.counters["frames"] = double(frames);
    state.counters["longestFrameMs"] = longestMs;
    state.counters["longestFrameCpuMs"] = longestCpuMs;
    state.counters["framesOver10Ms"] = double(over10Ms);
    std::sort(times.begin(), times.end());
    state.counters["p99FrameMs"] = times.empty() ? 0 : times[times.size() * 99 / 100];
    state.counters["mostInFlight"] = double(mostInFlight);
    state.counters["inFlightAtQuit"] = double(analytics->telemetry.inFlight());
    state.counters["posted"] = analytics->telemetry.posted;
    state.counters["failed"] = analytics->telemetry.failed;
    const auto quitStart = clock::now();
    game.reset();
    state.counters["quitMs"] = std::chrono::duration<double, std::milli>(clock::now() - quitStart).count();
    Application::setPlatform(RuntimePlatform::Editor);
}
BENCHMARK(BM_FramesWhileTelemetryHangs)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
