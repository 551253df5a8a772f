// The automation script, checked against the real commands.
#include "app/BuiltinCommands.h"
#include "app/Script.h"
#include "engine/input/InputScriptCommands.h"
#include "tests/fuzz/FuzzTarget.h"

// Parses each input into a fresh script without running it. The static initialiser registers the
// commands on the first call only, so later inputs reuse them.
HL_FUZZ_TARGET(script) {
    static const bool registered = [] {
        hl::registerBuiltinCommands([](const std::string&) { return std::string(); });
        hl::registerInputScriptCommands();
        return true;
    }();
    (void)registered;
    hl::Script script;
    std::string error;
    script.parse(std::string(hl::fuzz::text(data, size)), "fuzz.txt", error);
    return 0;
}
