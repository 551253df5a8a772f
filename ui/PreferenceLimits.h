#pragma once

namespace hl {

// Tells the preference store the range each of the game's settings can take from its control,
// so a value read from an edited or damaged file is clamped into it (a tilt sensitivity of 1e37
// would make the ride's arithmetic overflow). Called before the store loads.
void limitPreferences();

} // namespace hl
