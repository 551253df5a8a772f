/*
 * Turns lesson states into names and preference keys, and names back into states, all through one
 * table indexed by the state's value.
 */
#include "world/TutorialState.h"

#include <array>

namespace hl {

namespace {
// Keep this in the enum's order: state 11 reads entry 11, "Missile". A missing entry would still
// compile, leaving a null pointer at the end.
constexpr std::array<const char*, kTutorialStateCount> kNames = {
    "ChooseControl", "Tilt",      "Touch",           "Boost",  "Brake",     "Shoot",          "Aim",
    "Fuel",          "RepairKit", "Armor",           "WantedLevel", "Missile", "TimeTravel", "EnemyTimeTravel",
    "Shield",        "Shockwave", "EnemyShockwave",  "EnemyHack", "MineHack", "EnemyMineHack", "None"};

bool valid(TutorialState s) { return int(s) >= 0 && int(s) < kTutorialStateCount; }
} // namespace

const char* tutorialStateName(TutorialState s) { return valid(s) ? kNames[size_t(s)] : "None"; }

bool tutorialStateFromName(std::string_view name, TutorialState& out) {
    for (int i = 0; i < kTutorialStateCount; ++i)
        if (name == kNames[size_t(i)]) {
            // Written only on a match, so the caller's value survives an unknown name.
            out = TutorialState(i);
            return true;
        }
    return false;
}

const std::string& tutorialPreferenceKey(TutorialState s) {
    // Made once: the lessons look their keys up every frame while they wait for a situation.
    static const std::array<std::string, kTutorialStateCount> keys = [] {
        std::array<std::string, kTutorialStateCount> k;
        for (int i = 0; i < kTutorialStateCount; ++i) k[size_t(i)] = std::string("Tutorial") + kNames[size_t(i)];
        return k;
    }();
    // An out-of-range state such as 25 gets the key "TutorialNone"; the reference stays valid
    // because the array is static.
    return keys[size_t(valid(s) ? s : TutorialState::None)];
}

} // namespace hl
