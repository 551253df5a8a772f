#pragma once
#include <string>

namespace hl::test {

// The game binary run as a player or CI would run it.
struct GameRun {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string output; // stdout and stderr together
};

// Runs the built game with `args` (already quoted as a shell would need) and waits for it;
// `prefix` goes before the binary (e.g. "env -u DISPLAY").
GameRun runGame(const std::string& args, const std::string& prefix = "");

} // namespace hl::test
