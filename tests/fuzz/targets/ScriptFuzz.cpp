// The automation script, checked against the game's real commands: what is accepted is in time
// order with every line a known command that passes its check; what is refused names its line.
#include "app/GameApp.h"
#include "app/Script.h"
#include "engine/core/ScriptCommands.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdlib>

HL_FUZZ_TARGET(script) {
    using namespace hl;
    static const bool registered = [] {
        // Kept for the whole run: the commands it registers refer to it.
        auto* app = new GameApp(CommandLine{});
        app->registerScriptCommands();
        return true;
    }();
    (void)registered;
    Script script;
    std::string error;
    if (!script.parse(std::string(fuzz::text(data, size)), "fuzz.txt", error)) {
        // "fuzz.txt:LINE: what is wrong"
        const std::string prefix = "fuzz.txt:";
        if (error.rfind(prefix, 0) != 0) std::abort();
        const size_t end = error.find_first_not_of("0123456789", prefix.size());
        if (end == std::string::npos || end == prefix.size() || error.compare(end, 2, ": ") != 0) std::abort();
        return fuzz::Outcome::Refused;
    }
    double last = 0;
    for (const Script::Line& line : script.lines()) {
        const ScriptCommand* command = ScriptCommands::find(line.command);
        if (!command || !std::isfinite(line.time) || line.time < last || line.time > Script::kMaxTime) std::abort();
        if (command->check && !command->check(line.args).empty()) std::abort();
        last = line.time;
    }
    return fuzz::Outcome::Accepted;
}
