#include "ui/PreferenceLimits.h"

#include "engine/platform/Prefs.h"

#include <cstdint>

namespace hl {

void limitPreferences() {
    Prefs::clearLimits();
    // Switches store 0 or 1.
    for (const char* key : {"isSound", "isMusic", "CONTROL", "isPlayerLeftHanded"})
        Prefs::limit(key, 0, 1);
    Prefs::limitPrefix("Tutorial", 0, 1);
    // The slider's position, the rant languages, the bike ids, a count of starts.
    Prefs::limit("TiltSensitivity", 0, 1);
    Prefs::limit("ENEMYDIALOGUE", 0, 4);
    Prefs::limit("lastAvailableSelectedHoverBike", 0, 4);
    Prefs::limit("Session", 0, INT32_MAX);
}

} // namespace hl
