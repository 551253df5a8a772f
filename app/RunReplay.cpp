/*
 * Restarts a recorded run and feeds it the input it was recorded with. load decodes and vets the
 * file, prepare turns the recorded settings into command-line values and a temporary data folder,
 * and feedDue hands out the events through a cursor that moves forward only. Call them in that
 * order, because the last two read the recording that load decoded.
 */
#include "app/RunReplay.h"

#include "app/BuildVersion.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace hl {

// folder_ stays empty until prepare has made the directory, so a replay that never got that far
// deletes nothing. The error_code overload reports a failed removal instead of throwing from a
// destructor.
RunReplay::~RunReplay() {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

bool RunReplay::load(const std::string& path, std::string& error) {
    path_ = path;
    std::string bytes, why;
    if (readFileLimited(path, InputRecording::kMaxBytes, bytes, why) != ReadStatus::Ok) {
        error = why.empty() ? path + ": cannot be read" : why;
        return false;
    }
    if (!InputRecording::decode(bytes, rec_, why)) {
        error = path + ": " + why;
        return false;
    }
    if (rec_.version != buildVersion()) {
        error = path + ": recorded by version " + rec_.version + ", this is version " + buildVersion() +
                "; a recording plays back only in the build that made it";
        return false;
    }
    if (rec_.platform != "editor" && rec_.platform != "android" && rec_.platform != "ios") {
        error = path + ": the platform '" + rec_.platform + "' is unknown";
        return false;
    }
    return true;
}

bool RunReplay::prepare(CommandLine& cl, std::string& error) {
    // Options: the same checks as typed ones, so a recording cannot ask for what the command line
    // would refuse.
    std::vector<std::string> args = {"--platform", rec_.platform, "--seed", std::to_string(rec_.seed)};
    if (const std::string* url = rec_.setting("remote-config-url")) {
        error = path_ + ": the run fetched its level configuration from " + *url +
                "; a replay fetches nothing, so it could not play the same";
        return false;
    }
    // Only settings the recording holds are passed on; for a missing one the parser's default
    // reaches cl.
    for (const char* name : {"size", "disable", "level", "date"})
        if (const std::string* v = rec_.setting(name)) args.insert(args.end(), {std::string("--") + name, *v});
    CommandLine recorded;
    if (!CommandLine::parse(args, recorded, error)) {
        error = path_ + ": its options are refused: " + error;
        return false;
    }
    // Copied only after the whole parse succeeded, so refused options leave cl as it was.
    cl.platform = recorded.platform;
    cl.seed = recorded.seed;
    cl.width = recorded.width, cl.height = recorded.height, cl.sizeGiven = true;
    cl.disableTraffic = recorded.disableTraffic;
    cl.disableSpawners = recorded.disableSpawners;
    cl.disableEnemies = recorded.disableEnemies;
    cl.level = recorded.level;
    cl.date = recorded.date;

    // A folder of its own, with the data files the run started from.
    std::string tmpl = (std::filesystem::temp_directory_path() / "hoverlane-replay-XXXXXX").string();
    // mkdtemp creates the directory and overwrites the six X's in place, so tmpl holds the real
    // name afterwards.
    if (!mkdtemp(tmpl.data())) {
        error = "cannot make a folder to replay in under " + std::filesystem::temp_directory_path().string();
        return false;
    }
    // Set before any file is written, so the destructor also removes a folder whose writes failed
    // halfway.
    folder_ = tmpl;
    for (auto& [name, bytes] : rec_.files)
        if (!writeFileAtomic(folder_ / name, bytes, &error)) return false;
    if (const std::string* config = rec_.setting("remote-config-text")) {
        cl.remoteConfig = (folder_ / "replay-remote-config.json").string();
        if (!writeFileAtomic(cl.remoteConfig, *config, &error)) return false;
    }
    if (const std::string* ads = rec_.setting("ads")) {
        cl.ads = (folder_ / "replay-ads.json").string();
        if (!writeFileAtomic(cl.ads, *ads, &error)) return false;
    }
    cl.dataDir = folder_.string();

    // The calendar as it was: daily rewards and offers read it.
    if (const std::string* clock = rec_.setting("clock"); clock && cl.date.empty()) {
        LocalDateTime t{};
        // All six numbers must be read: text that ends after the minutes yields 5, and no override
        // is set, yet prepare still succeeds.
        if (std::sscanf(clock->c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                        &t.second) == 6)
            Application::setClockOverride(&t);
    }
    return true;
}

// Takes events up to and including the given frame, so a skipped frame is caught up. With events
// at 3, 3 and 5, a call for 4 feeds the first two and leaves the third. The loop stops at the
// first later event, so it relies on the events being ordered by frame.
void RunReplay::feedDue(uint32_t frame) {
    using K = InputEvent::Kind;
    std::vector<std::string> args;
    while (next_ < rec_.events.size() && rec_.events[next_].frame <= frame) {
        const InputEvent& e = rec_.events[next_++];
        if (e.kind == K::FrameTime) {
            // Holds until the next such event replaces it.
            frameTime_ = e.x;
        } else if (e.kind == K::Command) {
            std::istringstream words(rec_.names[e.name]);
            args.clear();
            std::string command;
            words >> command;
            for (std::string w; words >> w;) args.push_back(w);
            const ScriptCommand* cmd = ScriptCommands::find(command);
            // run is reached only when check found nothing wrong. A failure is logged and the
            // replay goes on with the next event.
            std::string why = !cmd ? "unknown command" : cmd->check ? cmd->check(args) : std::string();
            if (why.empty() && cmd->run) why = cmd->run(args);
            if (!why.empty()) Log::error("replay %s: frame %u: %s: %s", path_.c_str(), e.frame, command.c_str(), why.c_str());
        } else {
            // A name index beyond the table gives an empty view instead of an out-of-range read.
            Input::replay(e, e.name < rec_.names.size() ? std::string_view(rec_.names[e.name]) : std::string_view());
        }
    }
}

} // namespace hl
