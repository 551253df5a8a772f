#pragma once
#include <string_view>

namespace hl {

// How the autopilot rides: `careful` keeps a clear lane, collects and fights; `idle` never steers
// or fires; `reckless` boosts, weaves and rams.
enum class AutopilotStyle { Careful, Idle, Reckless };

bool parseAutopilotStyle(std::string_view name, AutopilotStyle& out);
const char* autopilotStyleName(AutopilotStyle style);

} // namespace hl
