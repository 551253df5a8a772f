#pragma once
#include <functional>

namespace hl::ui {

class UiSystem;

// Adds the automation script's pointer commands and the input ones (registerInputScriptCommands),
// and the dump's `ui` section:
//   click NAME                 press and release at the centre of the active UI object NAME (or a
//                              slash path such as Settings/buttonOk), through normal routing
//   drag NAME DX DY SECONDS    press at its centre, move by DX DY canvas units (1920x1080
//                              reference pixels) over SECONDS of unscaled time, release
// The ui system must outlive the script run. The second form finds the ui system when a command
// runs, so the commands can be known (and a script checked) before it is made; none runs without it.
void registerUiScriptCommands(UiSystem& ui);
void registerUiScriptCommands(std::function<UiSystem*()> ui);

} // namespace hl::ui
