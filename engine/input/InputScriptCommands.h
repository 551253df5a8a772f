#pragma once

namespace hl {

// Adds the automation script's input commands, fed straight into Input when their line runs:
//   key down|up KEY        KEY an SDL key name without spaces: LeftShift, A, Left, Space
//   mouse down|up|move X Y window pixels, origin bottom-left (the left button)
//   touch down|move|up ID X Y
//   tilt X [Y Z]           acceleration in g; Y and Z keep their values when left out
// With Input::mouseAsTouch() the mouse lines drive finger 0, as the real mouse does.
void registerInputScriptCommands();

} // namespace hl
