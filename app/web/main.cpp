// The game in a browser page. The page (page.js) turns the address's ?arg=... into the command
// line, mounts the saved data folder from IndexedDB before main starts and calls these functions
// for what only the page sees.
#include "app/App.h"

#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "engine/input/Input.h"
#include "engine/platform/StorageNotices.h"
#include "progression/SaveSerial.h"

#include <emscripten.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern "C" {

// The device's acceleration in g, already turned to the screen's axes (x right, y up the screen,
// z out of it), from the page's devicemotion events.
EMSCRIPTEN_KEEPALIVE void hl_web_tilt(float x, float y, float z) { hl::Input::feedAcceleration({x, y, z}); }

// The browser would not keep the data folder (storage full, a private window): shown as a save
// that failed, as a full disk is; the files live on in memory and the next save tries again.
EMSCRIPTEN_KEEPALIVE void hl_web_storage_failed(const char* why) {
    hl::Log::warning("storage: the browser did not keep the data folder: %s", why);
    hl::StorageNotices::post(std::string(hl::SaveSerial::kSaveFailedNotice) + ": " + why);
}

// Runs one automation command now, as a script line would (`dump /tmp/d.json`, `screenshot F`,
// `click NAME`): what drives the page reads the game back this way. Returns "" or the error.
EMSCRIPTEN_KEEPALIVE const char* hl_web_command(const char* line) {
    static std::string error;
    std::vector<std::string> words;
    std::istringstream in(line ? line : "");
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty()) return error = "an empty command", error.c_str();
    const hl::ScriptCommand* command = hl::ScriptCommands::find(words[0]);
    if (!command) return error = "no command '" + words[0] + "'", error.c_str();
    const std::vector<std::string> args(words.begin() + 1, words.end());
    error = command->check ? command->check(args) : "";
    if (error.empty() && command->run) error = command->run(args);
    return error.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "emscripten", 0); // the page's canvas is the window
    return hl::runApp(argc, argv);
}
