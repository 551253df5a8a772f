#pragma once
#include "engine/core/Dump.h"

namespace hl {

class Scene;

// The HUD in the state dump: section `hud` (each bar's fill 0..1 by its value's name, the lit
// ability buttons, the wanted level, the flashes, the resume count) and, while the HUD is open,
// its texts under `ui.texts` and its elements under `ui.visible` by field name, key by key beside
// what other writers put there.
void writeHudSection(Scene& scene, Json& hud);
void writeHudUi(Scene& scene, Json& ui);
void registerHudDump();

} // namespace hl
