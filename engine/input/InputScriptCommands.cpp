/*
 * Adds the commands key, mouse, touch and tilt to the script, each as a pair of functions. The
 * first checks the arguments and returns an error text or an empty string; the second passes the
 * same arguments to Input's feed functions. The second indexes and parses without looking again,
 * so it must only get arguments that the first has accepted.
 */
#include "engine/input/InputScriptCommands.h"

#include "engine/core/ScriptCommands.h"
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

namespace hl {
namespace {

using Args = std::vector<std::string>;

// Tests the half-open range from..to and stops at the end of the list. A list that is too short
// passes, so callers check the count themselves.
std::string checkNumbers(const Args& a, size_t from, size_t to) {
    for (size_t i = from; i < to && i < a.size(); i++) {
        float v;
        if (!parseFloatArg(a[i], v)) return "'" + a[i] + "' is not a number";
    }
    return {};
}

// The comparison is exact, so "Down" is refused where "down" is allowed.
std::string checkAction(const Args& a, std::initializer_list<const char*> actions) {
    if (a.empty()) return "missing action";
    for (auto* act : actions)
        if (a[0] == act) return {};
    return "unknown action '" + a[0] + "'";
}

// The names the SDL source feeds: SDL's key names with the spaces taken out, spelled exactly
// ("LeftShift", not "leftshift" or "LShift"), so a script cannot hold a key nothing reads.
bool isKeyName(const std::string& name) {
    // Tries each scancode after the unknown one; "Left Shift" becomes "LeftShift" before the
    // comparison. Codes without a name give an empty string, which must not match an empty
    // argument.
    for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
        const char* raw = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
        std::string stripped;
        for (const char* p = raw; *p; ++p)
            if (*p != ' ') stripped += *p;
        if (!stripped.empty() && stripped == name) return true;
    }
    return false;
}

float num(const std::string& s) {
    float v = 0;
    // The result can be ignored because check has already parsed the same text.
    parseFloatArg(s, v);
    return v;
}

} // namespace

void registerInputScriptCommands() {
    ScriptCommands::add("key", {"key down|up KEY",
                                [](const Args& a) -> std::string {
                                    // The return type is spelled out because the branches return
                                    // literals, strings and empty braces, from which no single
                                    // type could be deduced.
                                    if (a.size() != 2) return "expects 2 arguments";
                                    auto e = checkAction(a, {"down", "up"});
                                    if (!e.empty()) return e;
                                    if (!isKeyName(a[1])) return "unknown key '" + a[1] + "'";
                                    return {};
                                },
                                [](const Args& a) -> std::string {
                                    Input::feedKey(a[1], a[0] == "down");
                                    return {};
                                }});

    ScriptCommands::add("mouse", {"mouse down|up|move X Y",
                                  [](const Args& a) -> std::string {
                                      if (a.size() != 3) return "expects 3 arguments";
                                      auto e = checkAction(a, {"down", "up", "move"});
                                      return e.empty() ? checkNumbers(a, 1, 3) : e;
                                  },
                                  [](const Args& a) -> std::string {
                                      glm::vec2 p{num(a[1]), num(a[2])};
                                      // Moves first, so that a press or release in the same
                                      // command happens at the new position.
                                      Input::feedMouseMove(p);
                                      // The mouse acts as finger 0 here, the same id that a touch
                                      // command with ID 0 uses, so a script mixing both drives a
                                      // single touch.
                                      if (Input::mouseAsTouch()) {
                                          if (a[0] == "down")
                                              Input::feedTouch(0, p, TouchPhase::Began);
                                          else if (a[0] == "up")
                                              Input::feedTouch(0, p, TouchPhase::Ended);
                                          else
                                              Input::feedTouch(0, p, TouchPhase::Moved);
                                      } else if (a[0] != "move") {
                                          Input::feedMouseButton(0, a[0] == "down");
                                      }
                                      return {};
                                  }});

    ScriptCommands::add("touch", {"touch down|move|up ID X Y",
                                  [](const Args& a) -> std::string {
                                      if (a.size() != 4) return "expects 4 arguments";
                                      auto e = checkAction(a, {"down", "move", "up"});
                                      if (!e.empty()) return e;
                                      int id;
                                      // The parse has to come first: id holds no value until it
                                      // succeeds.
                                      if (!parseIntArg(a[1], id) || id < 0)
                                          return "'" + a[1] + "' is not a finger id";
                                      return checkNumbers(a, 2, 4);
                                  },
                                  [](const Args& a) -> std::string {
                                      int id = 0;
                                      parseIntArg(a[1], id);
                                      TouchPhase phase = a[0] == "down" ? TouchPhase::Began
                                                         : a[0] == "up" ? TouchPhase::Ended
                                                                        : TouchPhase::Moved;
                                      // A down and an up for the same finger in one frame still
                                      // reach the game as two steps, because feedTouch puts the
                                      // end off to the next frame.
                                      Input::feedTouch(id, {num(a[2]), num(a[3])}, phase);
                                      return {};
                                  }});

    ScriptCommands::add("tilt", {"tilt X [Y Z]",
                                 [](const Args& a) -> std::string {
                                     // Either X alone or the whole vector; with two numbers Z
                                     // would be left open.
                                     if (a.size() != 1 && a.size() != 3) return "expects 1 or 3 arguments";
                                     return checkNumbers(a, 0, a.size());
                                 },
                                 [](const Args& a) -> std::string {
                                     // Starts from the current value so that a single argument
                                     // keeps y and z: from (0, -1, 0), "tilt 0.5" gives (0.5, -1,
                                     // 0).
                                     glm::vec3 g = Input::acceleration();
                                     g.x = num(a[0]);
                                     if (a.size() == 3) g.y = num(a[1]), g.z = num(a[2]);
                                     Input::feedAcceleration(g);
                                     return {};
                                 }});
}

} // namespace hl
