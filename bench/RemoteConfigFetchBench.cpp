#include "bench/HeadlessGame.h"
#include "engine/platform/Application.h"
#include "progression/RemoteConfigManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace hl;
using hl::bench::HeadlessGame;

namespace {
// The loopback HTTPS server of the tests, answering after `delay` seconds.
struct SlowServer {
    pid_t pid = -1;
    int port = 0;
    std::string cert;
    SlowServer(const std::filesystem::path& dir, const char* delay) {
        cert = (dir / "cert.pem").string();
        std::string key = (dir / "key.pem").string(), body = (dir / "body.json").string();
        std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                           "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        if (FILE* f = std::fopen(body.c_str(), "w")) {
            std::fputs(R"({"level1": {"completionReward": 77}})", f);
            std::fclose(f);
        }
        int out[2];
        if (pipe(out) != 0) return;
        // The assets folder beside the bench is a link into the source tree, where the server script lives.
        std::string script =
            (std::filesystem::canonical(Application::assetPath()).parent_path() / "tests/support/https_config_server.py").string();
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            execlp("python3", "python3", script.c_str(), cert.c_str(), key.c_str(), body.c_str(), "--delay", delay,
                   "--lifetime", "30", (char*)nullptr);
            _exit(127);
        }
        close(out[1]);
        char line[32] = {};
        FILE* f = fdopen(out[0], "r");
        if (f && std::fgets(line, sizeof line, f)) port = std::atoi(line);
        if (f) std::fclose(f);
    }
    ~SlowServer() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};
} // namespace

// Whole frames of the game's menu, paced at 60 a second, while the remote configuration is fetched
// from a server that answers after 8 s: the longest frame shows that the fetch never holds one up.
static void BM_FramesDuringSlowConfigFetch(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "hoverlane-fetch-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SlowServer server(dir, "8");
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
