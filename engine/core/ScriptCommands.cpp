/*
 * Keeps a process-wide table of script commands by name and parses their text arguments strictly.
 */
#include "engine/core/ScriptCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

namespace hl {
namespace {
std::map<std::string, ScriptCommand, std::less<>>& registry() {
    static std::map<std::string, ScriptCommand, std::less<>> r;
    return r;
}
} // namespace

void ScriptCommands::add(const std::string& name, ScriptCommand command) { registry()[name] = std::move(command); }

// Map entries do not move, so the pointer stays valid as commands are added; adding the same name
// again replaces the command behind it.
const ScriptCommand* ScriptCommands::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptCommands::names() {
    std::vector<std::string> out;
    for (auto& [n, c] : registry()) out.push_back(n);
    return out;
}

// The whole text must be one finite number: "1.5x", "inf" and "1e99" fail and leave out unchanged.
bool parseFloatArg(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "12x" fails because parsing stops before the end; "+5" and a leading space fail too. Use out
// only when this returns true.
bool parseIntArg(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

} // namespace hl
