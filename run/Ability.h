#pragma once
#include <array>
#include <cstddef>

namespace hl {

// The five powerups a run can set off, in the order the HUD and the shop list them.
enum class Ability { Hacktivist, Emp, TimeTravel, Shield, Missile };
constexpr int kAbilityCount = 5;

// One value for each ability, indexed by it.
template <class T> struct PerAbility {
    std::array<T, kAbilityCount> values{};
    T& operator[](Ability a) { return values[size_t(a)]; }
    const T& operator[](Ability a) const { return values[size_t(a)]; }
};

} // namespace hl
