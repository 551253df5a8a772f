#pragma once
#include "engine/core/Ref.h"

namespace hl {

class Component;
class Player;

// The run's bike as a screen holds it: handed over by game/, looked up in the scene again when
// it is empty (the bike is built after the menus).
Player* findRunBike(const Component& screen, Ref<Player>& bike);

} // namespace hl
