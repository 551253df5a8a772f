#pragma once
#include "engine/core/ScriptCommands.h"

#include <functional>
#include <string>

namespace hl {

// One `spawn KIND ...` script command shared by everything that can be placed by script (traffic,
// sentients, pickups, mines): each adds the kinds it knows with its own check and run, and the
// command hands a line to the first that takes its KIND.
struct SpawnKinds {
    std::string names;                                 // for the usage text, e.g. "LTV|HTV"
    std::function<bool(const std::string& kind)> takes;
    ScriptCommand command;                             // its check and run, given the whole line
};

void addSpawnKinds(SpawnKinds kinds);

} // namespace hl
