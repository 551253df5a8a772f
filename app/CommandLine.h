#pragma once
#include <optional>
#include <string>
#include <vector>

namespace hl {

// The game's command line. parse() fills it or says what is wrong in `error`.
struct CommandLine {
    // Longer runs are typing mistakes, not tests: about four months of frames.
    static constexpr double kMaxSeconds = 1e7;
    static constexpr long kMaxFrames = 600000000;

    bool headless = false;
    bool offscreen = false;
    bool help = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string script;
    std::string dump;
    std::string screenshot;
    std::string captureAudio; // a WAV of the game's sound mixed in memory, written at exit
    std::string dataDir;
    std::string platform = "editor";
    std::optional<unsigned> seed;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;
    // Systems that place nothing by themselves (--disable traffic,spawners,enemies).
    bool disableTraffic = false, disableSpawners = false, disableEnemies = false;
    std::optional<int> level;  // the level selected at start-up, after remote configuration
    std::string remoteConfig;  // an https:// URL to fetch, or a file standing for the fetch
    std::string ads;           // the local ad service's placements (JSON)
    std::string telemetryUrl;  // the telemetry endpoint's https:// base address, checked by parse()
    std::string caFile;        // certificates trusted instead of the system's, for every HTTPS request
    std::string date;          // YYYY-MM-DD: the local calendar day, checked by parse()
    std::string record;        // write the run's start and input here
    std::string replay;        // play this recording back; it brings its own start
    std::string autopilot;     // careful, idle or reckless: the autopilot plays (checked by parse())
    int autopilotRuns = 0;     // quit after this many runs have ended (0: no limit)
    bool autopilotErrands = false; // shops, settings, offers and revives between runs

    static bool parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static const char* usage();
};

} // namespace hl
