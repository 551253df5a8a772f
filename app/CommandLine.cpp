/*
 * Turns the argument list into a CommandLine by looking each option up in the table of
 * commandLineOptions(), whose take functions check and store the values. Rules between options
 * come after the loop, when all of them are known. Parsing stops at the first mistake, and out may
 * by then hold the options taken before it.
 */
#include "app/CommandLine.h"

#include "app/CommandLineOptions.h"

#include <algorithm>

namespace hl {

const char* CommandLine::usage() {
    // Built once, on the first call; being static, it keeps the returned pointer valid.
    static const std::string text = [] {
        constexpr size_t kColumn = 20; // where the help starts, after the option and its value
        std::string t = "usage: hoverlane [options]\n"
                        "       hoverlane save decode FILE | encode JSON_FILE OUT | check FILE\n";
        for (const CommandLineOption& o : commandLineOptions()) {
            std::string left = o.name;
            if (o.value) left += std::string(" ") + o.value;
            // Pads to column 20 but keeps at least one space: "--frames N" grows from 10
            // characters to 20, while a left side of 20 would become 21.
            left.resize(std::max(left.size() + 1, kColumn), ' ');
            t += "  " + left + o.help + "\n";
        }
        return t;
    }();
    return text.c_str();
}

bool CommandLine::parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    const auto& options = commandLineOptions();
    std::vector<std::string> seen; // the options given, for the ones that exclude each other
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        const std::string& name = a == "-h" ? std::string("--help") : a;
        auto o = std::find_if(options.begin(), options.end(), [&](const CommandLineOption& o) { return name == o.name; });
        if (o == options.end()) {
            error = "unknown option '" + a + "'";
            return false;
        }
        std::string value;
        if (o->value) {
            // Refusing an empty value here lets the plain text options store theirs unchecked.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value: " + o->name + " " + o->value;
                return false;
            }
            // Steps over the value, so the loop doesn't read it as an option.
            value = args[++i];
        }
        if (!o->take(value, out, error)) return false;
        seen.push_back(o->name);
    }
    // A recording brings its own seed, settings, data and input: anything that would change them
    // is refused.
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
