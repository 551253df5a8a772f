/*
 * Launches the game binary through a shell and collects its exit status and output for the
 * end-to-end tests. Before the launch it finds the data folder in the argument text and, unless
 * the caller wants fresh lessons, adds the passed marks to that folder's prefs.json.
 */
#include "tests/e2e/GameProcess.h"

#include "tests/support/TestSupport.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

namespace hl::test {

namespace {

// Every step of the in-run tutorial by name; "Tutorial" + name = 1 means passed.
constexpr const char* kLessons[] = {"ChooseControl", "Tilt",          "Touch",     "Boost",    "Brake",
                                    "Shoot",         "Aim",           "Fuel",      "RepairKit", "Armor",
                                    "WantedLevel",   "Missile",       "TimeTravel", "EnemyTimeTravel",
                                    "Shield",        "Shockwave",     "EnemyShockwave", "EnemyHack",
                                    "MineHack",      "EnemyMineHack"};

// The folder after --data-dir in a command line, without the quotes a shell would take off.
std::string data_dir_of(const std::string& args) {
    const std::string flag = "--data-dir ";
    size_t at = args.find(flag);
    if (at == std::string::npos) return "";
    at += flag.size();
    if (at < args.size() && (args[at] == '\'' || args[at] == '"')) {
        const char quote = args[at];
        const size_t end = args.find(quote, at + 1);
        return end == std::string::npos ? "" : args.substr(at + 1, end - at - 1);
    }
    const size_t end = args.find(' ', at);
    return args.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

} // namespace

void markLessonsPassed(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing and ends here,
    // while a link to a real folder goes on.
    if (fs::exists(fs::symlink_status(dataDir, ec)) && !fs::is_directory(dataDir, ec)) return;
    fs::create_directories(dataDir, ec);
    const fs::path file = dataDir / "prefs.json";
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    const fs::file_status st = fs::symlink_status(file, ec);
    if (fs::exists(st)) {
        // Checked before reading, since opening a fifo could block; a symbolic link does not count
        // as a regular file here either.
        if (!fs::is_regular_file(st)) return;
        // With exceptions off, damaged JSON gives a discarded value, which is not an object, and
        // so the file is left alone.
        prefs = nlohmann::ordered_json::parse(readFile(file), nullptr, false);
        if (!prefs.is_object()) return;
    }
    bool changed = false;
    for (const char* name : kLessons) {
        const std::string key = std::string("Tutorial") + name;
        // A key already there keeps its value, so a test can write its own state for one lesson
        // beforehand.
        if (prefs.contains(key)) continue;
        prefs[key] = {{"int", 1}};
        changed = true;
    }
    if (changed) writeFile(file, prefs.dump());
}

GameRun runGame(const std::string& args, const std::string& prefix) { return runGame(args, Lessons::Passed, prefix); }

GameRun runGame(const std::string& args, Lessons lessons, const std::string& prefix) {
    if (lessons == Lessons::Passed)
        if (std::string dir = data_dir_of(args); !dir.empty()) markLessonsPassed(dir);
    std::string cmd = prefix + " " + std::string(HL_BINARY) + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked; an end
    // without a normal exit becomes -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace hl::test
