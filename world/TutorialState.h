#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hl {

// The in-run lessons in the order of their instruction texts; the value is also the index of the
// step's instruction. `None` is no step open.
enum class TutorialState : int32_t {
    ChooseControl = 0,
    Tilt = 1,
    Touch = 2,
    Boost = 3,
    Brake = 4,
    Shoot = 5,
    Aim = 6,
    Fuel = 7,
    RepairKit = 8,
    Armor = 9,
    WantedLevel = 10,
    Missile = 11,
    TimeTravel = 12,
    EnemyTimeTravel = 13,
    Shield = 14,
    Shockwave = 15,
    EnemyShockwave = 16,
    EnemyHack = 17,
    MineHack = 18,
    EnemyMineHack = 19,
    None = 20,
};

constexpr int kTutorialStateCount = 21;

const char* tutorialStateName(TutorialState s);
// The state of a name as tutorialStateName spells it; false for any other text.
bool tutorialStateFromName(std::string_view name, TutorialState& out);
// "Tutorial" followed by the step's name: the preference that holds 1 once the step is passed.
const std::string& tutorialPreferenceKey(TutorialState s);

} // namespace hl
