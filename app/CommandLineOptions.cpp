/*
 * Holds the table of options and the functions that take their values. Each take function checks
 * the text, writes its field of CommandLine only when the text is acceptable, and otherwise
 * explains the mistake in error; --disable is the exception, as it sets its flags name by name.
 * CommandLine::parse() finds the entry and calls its function, and CommandLine::usage() prints the
 * same entries.
 */
#include "app/CommandLineOptions.h"

#include "app/CommandLine.h"
#include "bot/AutopilotStyle.h"
#include "services/CalendarDate.h"
#include "services/TelemetryPoster.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace hl {
namespace {

using Take = bool (*)(const std::string&, CommandLine&, std::string&);

// The whole text must be the number: "12x" stops at the x and fails, as do an empty text, a
// leading space or plus sign, and a value too large for long.
bool parse_long(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parse_double(const std::string& s, double& out) {
    // strtod reads nothing from an empty text and leaves end at its start, which is also its end,
    // so the test below would accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // Besides trailing characters this refuses "inf", "nan" and numbers that overflow, such as
    // 1e999.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool take_frames(const std::string& v, CommandLine& out, std::string& error) {
    long n;
    // n is compared only once parsing has succeeded, as it has no value before that; the other
    // number options rely on the same order.
    if (!parse_long(v, n) || n < 0 || n > CommandLine::kMaxFrames) {
        error = "--frames wants a whole number from 0 to " + std::to_string(CommandLine::kMaxFrames) + ", not '" + v + "'";
        return false;
    }
    // The field is optional, so --frames 0 stays distinct from no --frames at all.
    out.frames = n;
    return true;
}

bool take_seconds(const std::string& v, CommandLine& out, std::string& error) {
    double s;
    if (!parse_double(v, s) || s < 0 || s > CommandLine::kMaxSeconds) {
        // Through long the limit prints as 10000000, without the decimals to_string gives a
        // double.
        error = "--seconds wants a number from 0 to " + std::to_string(long(CommandLine::kMaxSeconds)) + ", not '" + v + "'";
        return false;
    }
    out.seconds = s;
    return true;
}

bool take_platform(const std::string& v, CommandLine& out, std::string& error) {
    // The match is exact, so "Android" is refused.
    if (v != "editor" && v != "android" && v != "ios") {
        error = "--platform wants editor, android or ios, not '" + v + "'";
        return false;
    }
    out.platform = v;
    return true;
}

bool take_seed(const std::string& v, CommandLine& out, std::string& error) {
    long n;
    // The range is that of a 32-bit unsigned number. Without the lower bound, -1 would turn into
    // 4294967295 in the conversion below.
    if (!parse_long(v, n) || n < 0 || n > 0xFFFFFFFFL) {
        error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
        return false;
    }
    out.seed = unsigned(n);
    return true;
}

bool take_size(const std::string& v, CommandLine& out, std::string& error) {
    size_t x = v.find('x');
    long w, h;
    // For "1280x720" x is 4, which gives "1280" and "720". The npos test must come first: npos + 1
    // wraps to 0, so "800" would otherwise pass as 800x800. A second x, as in "1280x720x2", fails
    // because "720x2" is not a whole number.
    if (x == std::string::npos || !parse_long(v.substr(0, x), w) || !parse_long(v.substr(x + 1), h) || w < 16 ||
        h < 16 || w > 8192 || h > 8192) {
        error = "--size wants WIDTHxHEIGHT between 16 and 8192, not '" + v + "'";
        return false;
    }
    out.width = int(w);
    out.height = int(h);
    // Tells a size that was asked for from the default one, even when both are 1280x720.
    out.sizeGiven = true;
    return true;
}

bool take_disable(const std::string& v, CommandLine& out, std::string& error) {
    // In "traffic,enemies" the first comma is at 7, so the next name starts at 8; no comma
    // follows, the name ends at 15, and from becomes 16, past the size. The <= gives a trailing
    // comma one more round with an empty name, so "traffic," is refused.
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
    return true;
}

bool take_level(const std::string& v, CommandLine& out, std::string& error) {
    long n;
    // Only the range is checked here, not whether the level is unlocked.
    if (!parse_long(v, n) || n < 0 || n > 100000) {
        error = "--level wants a whole number from 0 to 100000, not '" + v + "'";
        return false;
    }
    out.level = int(n);
    return true;
}

bool take_date(const std::string& v, CommandLine& out, std::string& error) {
    LocalDateTime d;
    // The parsed date serves only as the check; the text itself is stored.
    if (!parseCalendarDate(v, d)) {
        error = "--date wants a calendar date as YYYY-MM-DD, not '" + v + "'";
        return false;
    }
    out.date = v;
    return true;
}

bool take_autopilot(const std::string& v, CommandLine& out, std::string& error) {
    AutopilotStyle style;
    // As with the date, the style is parsed to validate it and the name is what is kept.
    if (!parseAutopilotStyle(v, style)) {
        error = "--autopilot wants careful, idle or reckless, not '" + v + "'";
        return false;
    }
    out.autopilot = v;
    return true;
}

bool take_autopilot_runs(const std::string& v, CommandLine& out, std::string& error) {
    long n;
    // Starts at 1 because 0 in the field means no limit.
    if (!parse_long(v, n) || n < 1 || n > 1000000) {
        error = "--autopilot-runs wants a whole number from 1 to 1000000, not '" + v + "'";
        return false;
    }
    out.autopilotRuns = int(n);
    return true;
}

bool take_telemetry_url(const std::string& v, CommandLine& out, std::string& error) {
    // refuseBaseUrl() gives the reason for a refusal, or an empty text when the address is
    // acceptable; the reason ends up in the error.
    if (std::string why = TelemetryPoster::refuseBaseUrl(v); !why.empty()) {
        error = "--telemetry-url wants an https:// address ending in /, not '" + v + "': " + why;
        return false;
    }
    out.telemetryUrl = v;
    return true;
}

bool take_ca_file(const std::string& v, CommandLine& out, std::string& error) {
    std::error_code ec;
    // With an error code passed in, a path that can't be examined gives false instead of throwing.
    // A folder is refused too. The contents are not read here.
    if (!std::filesystem::is_regular_file(v, ec)) {
        error = "--ca-file wants a certificate file, not '" + v + "'";
        return false;
    }
    out.caFile = v;
    return true;
}

// A file, a folder or an address (the parser has refused an empty one).
template <std::string CommandLine::*field> bool take_text(const std::string& v, CommandLine& out, std::string&) {
    // The field is a template argument because take is a plain function pointer and can't carry a
    // captured value; each field gets a function of its own. Given twice, the last value stays.
    out.*field = v;
    return true;
}

// The value is ignored: parse() passes an empty one for a flag.
template <bool CommandLine::*field> bool take_flag(const std::string&, CommandLine& out, std::string&) {
    out.*field = true;
    return true;
}

} // namespace

// The table is built on the first call and lives until the program exits, so references and
// iterators into it stay valid. A nullptr value marks a flag, and parse() then leaves the next
// argument alone.
const std::vector<CommandLineOption>& commandLineOptions() {
    static const std::vector<CommandLineOption> options = {
        {"--headless", nullptr, "no window, no GL, no audio device; every frame advances exactly 1/60 s",
         take_flag<&CommandLine::headless>},
        {"--offscreen", nullptr, "render without a display (SDL offscreen driver, EGL on Mesa)",
         take_flag<&CommandLine::offscreen>},
        {"--frames", "N", "run N frames, then exit", take_frames},
        {"--seconds", "S", "run S seconds of unscaled time, then exit", take_seconds},
        {"--script", "FILE", "timed automation lines: TIME COMMAND ARGS...", take_text<&CommandLine::script>},
        {"--dump", "FILE", "write the game state as one JSON object at exit", take_text<&CommandLine::dump>},
        {"--screenshot", "FILE", "write a PNG of the last frame at exit", take_text<&CommandLine::screenshot>},
        {"--capture-audio", "F", "mix the sound in memory (no device, also headless); a WAV at exit",
         take_text<&CommandLine::captureAudio>},
        {"--data-dir", "DIR", "folder for saves and settings", take_text<&CommandLine::dataDir>},
        {"--platform", "P", "editor, android or ios (phone controls on the desktop)", take_platform},
        {"--seed", "N", "seed of the random generator", take_seed},
        {"--size", "WxH", "window or offscreen size (default 1280x720)", take_size},
        {"--disable", "LIST", "traffic,spawners,enemies (any subset): they place nothing by themselves", take_disable},
        {"--level", "N", "select level N at start-up (0 = the endless ride; only an unlocked level)", take_level},
        {"--remote-config", "U", "fetch the level configuration from https:// URL U, or read file U",
         take_text<&CommandLine::remoteConfig>},
        {"--ads", "FILE", "the local ad service's placements (android and ios)", take_text<&CommandLine::ads>},
        {"--date", "YYYY-MM-DD", "fix the local calendar date (daily rewards)", take_date},
        {"--telemetry-url", "U", "post the telemetry forms to https:// base address U (ending in /)",
         take_telemetry_url},
        {"--ca-file", "FILE", "trust the certificates in FILE instead of the system's (HTTPS)", take_ca_file},
        {"--autopilot", "STYLE", "careful, idle or reckless: a bot plays, from the menus on", take_autopilot},
        {"--autopilot-runs", "N", "with --autopilot: quit once N runs have ended", take_autopilot_runs},
        {"--autopilot-errands", nullptr, "with --autopilot: shops, settings, offers, revives and pauses between runs",
         take_flag<&CommandLine::autopilotErrands>},
        {"--record", "FILE", "record the run's seed, settings and input (replaced every 10 s and at exit)",
         take_text<&CommandLine::record>},
        {"--replay", "FILE", "play a recording back (with --headless, --offscreen or in a window)",
         take_text<&CommandLine::replay>},
        {"--help", nullptr, "this text, then exit", take_flag<&CommandLine::help>},
    };
    return options;
}

} // namespace hl
