/*
 * Turns a text of timed commands into a sorted list and runs each one once its time is reached.
 * load reads the file and hands it to parse, which checks every command line before sorting;
 * runDue then walks the list from next_, which parse resets to the start.
 */
#include "app/Script.h"

#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace hl {

bool Script::load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!readWholeFile(path, text, &why, kMaxFileBytes)) {
        error = path + ": cannot be read: " + why;
        return false;
    }
    return parse(text, path, error);
}

// Lines are stored as they pass, so after a false return lines_ holds those before the bad one,
// still unsorted; do not go on to runDue then.
bool Script::parse(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    lines_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        number++;
        // getline strips only the newline; the carriage return of a CRLF file goes before the
        // length check and so does not count.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > kMaxLineBytes) {
            error = name + ":" + std::to_string(number) + ": line is longer than " + std::to_string(kMaxLineBytes) +
                    " characters";
            return false;
        }
        std::istringstream words(raw);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty() || tokens[0][0] == '#') continue;
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        Line line;
        line.number = number;
        char* end = nullptr;
        line.time = std::strtod(tokens[0].c_str(), &end);
        // strtod must use up the whole token, so "1.5x" is refused. It also accepts "inf" and
        // "nan", which isfinite rejects; a NaN would break the ordering the sort needs.
        if (end != tokens[0].c_str() + tokens[0].size() || !std::isfinite(line.time) || line.time < 0)
            return fail("'" + tokens[0] + "' is not a time in seconds");
        if (line.time > kMaxTime) return fail("'" + tokens[0] + "' is later than " + std::to_string(long(kMaxTime)) + " s");
        if (tokens.size() < 2) return fail("a command must follow the time");
        line.command = tokens[1];
        line.args.assign(tokens.begin() + 2, tokens.end());
        const ScriptCommand* cmd = ScriptCommands::find(line.command);
        if (!cmd) return fail("unknown command '" + line.command + "'");
        if (cmd->check) {
            std::string why = cmd->check(line.args);
            if (!why.empty()) return fail(line.command + ": " + why + " (usage: " + cmd->usage + ")");
        }
        lines_.push_back(std::move(line));
    }
    // Lines run in time order; equal times keep their file order.
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) { return a.time < b.time; });
    return true;
}

int Script::runDue(double unscaledTime) {
    int failures = 0;
    // The small tolerance absorbs rounding in a summed clock: ten steps of 0.1 give slightly less
    // than 1, and a line at 1 still runs.
    while (next_ < lines_.size() && lines_[next_].time <= unscaledTime + 1e-9) {
        // The cursor moves on before the command runs, so a failed line is not tried again.
        const Line& line = lines_[next_++];
        if (onRun) onRun(line);
        const ScriptCommand* cmd = ScriptCommands::find(line.command);
        // An empty string means success, so a command without an action counts as a failure.
        std::string why = cmd && cmd->run ? cmd->run(line.args) : "command has no action";
        if (!why.empty()) {
            Log::error("%s:%d: %s: %s", name_.c_str(), line.number, line.command.c_str(), why.c_str());
            failures++;
        }
    }
    return failures;
}

} // namespace hl
