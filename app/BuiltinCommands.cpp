/*
 * Registers the script commands the app answers itself. Each entry pairs a usage text with two
 * functions: the first judges the arguments, the second does the work. Both answer with an error
 * text, or "" when all is well, so a failed dump or screenshot is reported the same way as a wrong
 * argument.
 */
#include "app/BuiltinCommands.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/DumpFile.h"

namespace hl {
namespace {
// An empty answer means the count is right; dump and screenshot read a[0] on the strength of it.
std::string want_one(const std::vector<std::string>& a) { return a.size() == 1 ? "" : "wants one argument"; }
} // namespace

void registerBuiltinCommands(std::function<std::string(const std::string& path)> capture) {
    ScriptCommands::add("quit", {"quit",
                                 [](const std::vector<std::string>& a) {
                                     return a.empty() ? std::string() : "takes no arguments";
                                 },
                                 [](const std::vector<std::string>&) {
                                     Application::quit();
                                     return std::string();
                                 }});
    ScriptCommands::add("timescale", {"timescale V",
                                      [](const std::vector<std::string>& a) {
                                          float v;
                                          // The count is tested first, so a[0] exists when it is
                                          // parsed, and v is read only after parsing has
                                          // succeeded. 0 passes, -1 does not.
                                          if (a.size() != 1 || !parseFloatArg(a[0], v) || v < 0)
                                              return std::string("wants one number >= 0");
                                          return std::string();
                                      },
                                      [](const std::vector<std::string>& a) {
                                          float v = 1;
                                          parseFloatArg(a[0], v);
                                          Time::setTimeScale(v);
                                          return std::string();
                                      }});
    ScriptCommands::add("log", {"log TEXT",
                                [](const std::vector<std::string>&) { return std::string(); },
                                [](const std::vector<std::string>& a) {
                                    std::string text;
                                    // The words are joined with single spaces and none in front:
                                    // "a" and "b" give "a b".
                                    for (auto& w : a) text += (text.empty() ? "" : " ") + w;
                                    Log::info("script: %s", text.c_str());
                                    return std::string();
                                }});
    ScriptCommands::add("dump", {"dump FILE", want_one, [](const std::vector<std::string>& a) {
                                     return writeDumpFile(a[0]) ? std::string()
                                                                          : "could not write " + a[0];
                                 }});
    // The lambda keeps its own copy of capture, because the command runs after this function has
    // returned.
    ScriptCommands::add("screenshot", {"screenshot FILE", want_one, [capture](const std::vector<std::string>& a) {
                                           return capture(a[0]);
                                       }});
}

} // namespace hl
