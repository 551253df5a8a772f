/*
 * Maps riding styles to their lower-case names and back; a style needs the same spelling in both
 * functions to survive the round trip.
 */
#include "bot/AutopilotStyle.h"

namespace hl {

// The match is exact and case-sensitive; an unknown name returns false and leaves `out` as it was.
bool parseAutopilotStyle(std::string_view name, AutopilotStyle& out) {
    if (name == "careful") out = AutopilotStyle::Careful;
    else if (name == "idle") out = AutopilotStyle::Idle;
    else if (name == "reckless") out = AutopilotStyle::Reckless;
    else return false;
    return true;
}

const char* autopilotStyleName(AutopilotStyle style) {
    switch (style) {
    case AutopilotStyle::Careful: return "careful";
    case AutopilotStyle::Idle: return "idle";
    case AutopilotStyle::Reckless: return "reckless";
    }
    return "careful";
}

} // namespace hl
