#pragma once
#include <cstdint>

namespace hl {

// Which kind of vehicle a shared component (gun, engine sound, health bar, probe) sits on; bullet
// and impact pools use the same numbers in their holder field.
enum class VehicleType : int32_t { player = 0, enemy = 1, traffic = 2 };

} // namespace hl
