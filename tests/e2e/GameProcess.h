#pragma once
#include <filesystem>
#include <string>

namespace hl::test {

// The game binary run as a player or CI would run it.
struct GameRun {
    int status = -1;    // exit status, -1 when it did not exit normally
    std::string output; // stdout and stderr together
};

// Whether the run's data folder has every in-run lesson marked passed beforehand. Scripted runs
// must not be stopped by a lesson they do not expect, so that is the default; the lessons' own
// tests ask for a player who has seen none.
enum class Lessons { Passed, Fresh };

// Runs the built game with `args` (already quoted as a shell would need) and waits for it. With
// Lessons::Passed the folder named by `--data-dir` gets the lessons' preferences first (a prefs.json
// that is not a regular JSON object, such as a fifo or a damaged file, is left as it is).
// `prefix` goes before the binary (e.g. "env -u DISPLAY").
GameRun runGame(const std::string& args, Lessons lessons = Lessons::Passed, const std::string& prefix = "");
GameRun runGame(const std::string& args, const std::string& prefix);

// Marks every lesson passed in `dataDir`'s prefs.json, keeping what the file holds.
void markLessonsPassed(const std::filesystem::path& dataDir);

} // namespace hl::test
