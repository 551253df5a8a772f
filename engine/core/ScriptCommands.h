#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// The automation script's commands: `TIME COMMAND ARGS...`. Subsystems add their commands here;
// the parser checks each line's arguments before the first frame with the command's `check`.
struct ScriptCommand {
    std::string usage; // shown in errors, e.g. "key down|up KEY"
    // Returns an empty string when the arguments are valid, otherwise what is wrong.
    std::function<std::string(const std::vector<std::string>& args)> check;
    // Runs the command when its time comes; returns an empty string on success, else the error.
    std::function<std::string(const std::vector<std::string>& args)> run;
};

class ScriptCommands {
public:
    static void add(const std::string& name, ScriptCommand command);
    static const ScriptCommand* find(std::string_view name);
    static std::vector<std::string> names();
};

// Helpers for checks.
bool parseFloatArg(const std::string& text, float& out);
bool parseIntArg(const std::string& text, int& out);

} // namespace hl
