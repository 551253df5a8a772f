#include "app/CommandLine.h"

#include "bot/AutopilotStyle.h"
#include "services/CalendarDate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace hl {
namespace {
bool parse_long(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
bool parse_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}
} // namespace

const char* CommandLine::usage() {
    return "usage: hoverlane [options]\n"
           "       hoverlane save decode FILE | encode JSON_FILE OUT | check FILE\n"
           "  --headless          no window, no GL, no audio device; each frame is 1/60 s\n"
           "  --offscreen         render without a display (screenshots in CI)\n"
           "  --frames N          run N frames, then exit\n"
           "  --seconds S         run S seconds of unscaled time, then exit\n"
           "  --script FILE       timed automation lines: TIME COMMAND ARGS...\n"
           "  --dump FILE         write the game state as JSON at exit\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --data-dir DIR      folder for saves and settings\n"
           "  --platform P        editor, android or ios (phone controls on the desktop)\n"
           "  --seed N            seed of the random generator\n"
           "  --size WxH          window or offscreen size (default 1280x720)\n"
           "  --disable LIST      traffic,spawners,enemies (any of them): they place nothing by themselves\n"
           "  --level N           select level N at start-up (0 = endless; only an unlocked level)\n"
           "  --remote-config U   fetch the level configuration from https:// URL U, or read file U\n"
           "  --ads FILE          the local ad service's placements: {\"ReviveMe\": {\"ready\": true, ...}}\n"
           "  --date YYYY-MM-DD   fix the local calendar date (daily rewards)\n"
           "  --record FILE       record the run's seed, settings and input (replaced every 10 s and at exit)\n"
           "  --replay FILE       play a recording back (with --headless, --offscreen or in a window)\n"
           "  --autopilot STYLE   careful, idle or reckless: a bot plays, from the menus on\n"
           "  --autopilot-runs N  with --autopilot: quit once N runs have ended\n"
           "  --autopilot-errands with --autopilot: shops, settings, offers and revives between runs\n"
           "  --help              this text\n";
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    auto value = [&](size_t& i, std::string& v) {
        if (i + 1 >= args.size()) {
            error = args[i] + " needs a value";
            return false;
        }
        v = args[++i];
        return true;
    };
    std::vector<std::string> seen;
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        std::string v;
        seen.push_back(a);
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--offscreen") {
            out.offscreen = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            long n;
            if (!value(i, v)) return false;
            if (!parse_long(v, n) || n < 0 || n > kMaxFrames) {
                error = "--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) + ", not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(i, v)) return false;
            if (!parse_double(v, s) || s < 0 || s > kMaxSeconds) {
                error = "--seconds wants a number from 0 to " + std::to_string(long(kMaxSeconds)) + ", not '" + v + "'";
                return false;
            }
            out.seconds = s;
        } else if (a == "--script") {
            if (!value(i, out.script)) return false;
        } else if (a == "--dump") {
            if (!value(i, out.dump)) return false;
        } else if (a == "--screenshot") {
            if (!value(i, out.screenshot)) return false;
        } else if (a == "--data-dir") {
            if (!value(i, out.dataDir)) return false;
        } else if (a == "--platform") {
            if (!value(i, v)) return false;
            if (v != "editor" && v != "android" && v != "ios") {
                error = "--platform wants editor, android or ios, not '" + v + "'";
                return false;
            }
            out.platform = v;
        } else if (a == "--seed") {
            long n;
            if (!value(i, v)) return false;
            if (!parse_long(v, n) || n < 0 || n > 0xFFFFFFFFL) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return false;
            }
            out.seed = unsigned(n);
        } else if (a == "--size") {
            if (!value(i, v)) return false;
            size_t x = v.find('x');
            long w, h;
            if (x == std::string::npos || !parse_long(v.substr(0, x), w) || !parse_long(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size wants WIDTHxHEIGHT between 16 and 8192, not '" + v + "'";
                return false;
            }
            out.width = int(w);
            out.height = int(h);
            out.sizeGiven = true;
        } else if (a == "--disable") {
            if (!value(i, v)) return false;
            for (size_t from = 0; from <= v.size();) {
                size_t comma = std::min(v.find(',', from), v.size());
                const std::string name = v.substr(from, comma - from);
                if (name == "traffic") out.disableTraffic = true;
                else if (name == "spawners") out.disableSpawners = true;
                else if (name == "enemies") out.disableEnemies = true;
                else {
                    error = "--disable wants traffic, spawners or enemies separated by commas, not '" + name + "'";
                    return false;
                }
                from = comma + 1;
            }
        } else if (a == "--level") {
            long n;
            if (!value(i, v)) return false;
            if (!parse_long(v, n) || n < 0 || n > 100000) {
                error = "--level wants a whole number from 0 to 100000, not '" + v + "'";
                return false;
            }
            out.level = int(n);
        } else if (a == "--remote-config") {
            if (!value(i, out.remoteConfig)) return false;
            if (out.remoteConfig.empty()) {
                error = "--remote-config wants an https:// URL or a file";
                return false;
            }
        } else if (a == "--ads") {
            if (!value(i, out.ads)) return false;
            if (out.ads.empty()) {
                error = "--ads wants a file";
                return false;
            }
        } else if (a == "--date") {
            if (!value(i, out.date)) return false;
            LocalDateTime d;
            if (!parseCalendarDate(out.date, d)) {
                error = "--date wants a calendar date as YYYY-MM-DD, not '" + out.date + "'";
                return false;
            }
        } else if (a == "--record") {
            if (!value(i, out.record)) return false;
            if (out.record.empty()) {
                error = "--record wants a file";
                return false;
            }
        } else if (a == "--replay") {
            if (!value(i, out.replay)) return false;
            if (out.replay.empty()) {
                error = "--replay wants a file";
                return false;
            }
        } else if (a == "--autopilot") {
            if (!value(i, out.autopilot)) return false;
            AutopilotStyle style;
            if (!parseAutopilotStyle(out.autopilot, style)) {
                error = "--autopilot wants careful, idle or reckless, not '" + out.autopilot + "'";
                return false;
            }
        } else if (a == "--autopilot-runs") {
            long n;
            if (!value(i, v)) return false;
            if (!parse_long(v, n) || n < 1 || n > 1000000) {
                error = "--autopilot-runs wants a whole number from 1 to 1000000, not '" + v + "'";
                return false;
            }
            out.autopilotRuns = int(n);
        } else if (a == "--autopilot-errands") {
            out.autopilotErrands = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // A recording brings its own seed, settings, data and input: anything that would change them
    // makes a different run, so it is refused rather than left to diverge.
    if (!out.replay.empty())
        for (const char* own : {"--record", "--script", "--seed", "--platform", "--size", "--disable", "--level",
                                "--remote-config", "--ads", "--date", "--data-dir", "--autopilot"})
            if (std::find(seen.begin(), seen.end(), own) != seen.end()) {
                error = std::string(own) + " cannot be given with --replay: the recording brings its own";
                return false;
            }
    if (out.autopilot.empty() && (out.autopilotRuns > 0 || out.autopilotErrands)) {
        error = "--autopilot-runs and --autopilot-errands need --autopilot STYLE";
        return false;
    }
    return true;
}

} // namespace hl
