/*
 * Gives typed access to the player's stored choices, read from Prefs at each call with nothing
 * cached here. Sound, music, ghost and telemetry store 0 for on, so a missing key means on; the
 * left-handed flag is the other way round. Setters store what they are given, while the tilt and
 * language getters replace values out of range. limitStoredValues registers the allowed ranges
 * with Prefs.
 */
#include "services/Settings.h"

#include "engine/platform/Prefs.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace hl {

namespace {
// A stored flag where 0 means on and anything else off.
bool zero_is_on(const char* key) { return Prefs::getInt(key, 0) == 0; }
} // namespace

// A missing key counts as 0 and becomes 1, which turns the sound or music switch off. Values other
// than 0 and 1 are left alone.
void Settings::toggle(const char* key) {
    const int v = Prefs::getInt(key, 0);
    if (v == 0 || v == 1) Prefs::setInt(key, 1 - v);
}

void Settings::setControlValue(int value) { Prefs::setInt(kControl, value); }

bool Settings::soundOn() { return zero_is_on(kIsSound); }
void Settings::setSoundOn(bool on) { Prefs::setInt(kIsSound, on ? 0 : 1); }
bool Settings::musicOn() { return zero_is_on(kIsMusic); }
void Settings::setMusicOn(bool on) { Prefs::setInt(kIsMusic, on ? 0 : 1); }
bool Settings::ghostOn() { return zero_is_on(kIsGhost); }
void Settings::setGhostOn(bool on) { Prefs::setInt(kIsGhost, on ? 0 : 1); }

// Any value but 0 reads as Touch, so getter and setter agree only while Tilt is 0 in ControlMode.
ControlMode Settings::control() { return Prefs::getInt(kControl, 0) == 0 ? ControlMode::Tilt : ControlMode::Touch; }
void Settings::setControl(ControlMode mode) { Prefs::setInt(kControl, int(mode)); }

bool Settings::leftHanded() { return Prefs::getInt(kLeftHanded, 0) != 0; }
void Settings::setLeftHanded(bool on) { Prefs::setInt(kLeftHanded, on ? 1 : 0); }

bool Settings::telemetryOn() { return zero_is_on(kIsTelemetry); }
void Settings::setTelemetryOn(bool on) { Prefs::setInt(kIsTelemetry, on ? 0 : 1); }

bool Settings::hasTiltSensitivity() { return Prefs::hasKey(kTiltSensitivity); }
float Settings::tiltSensitivity() {
    const float v = Prefs::getFloat(kTiltSensitivity, 0);
    // The finite test comes first because clamp would pass NaN through. 1.7 becomes 1, while NaN
    // and infinity become 0.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
void Settings::setTiltSensitivity(float sliderPosition) { Prefs::setFloat(kTiltSensitivity, sliderPosition); }

bool Settings::hasRantLanguage() { return Prefs::hasKey(kEnemyDialogue); }
int Settings::rantLanguage() {
    const int v = Prefs::getInt(kEnemyDialogue, 0);
    return v >= 0 && v < kRantLanguages ? v : 0;
}
void Settings::setRantLanguage(int language) { Prefs::setInt(kEnemyDialogue, language); }

int Settings::session() { return Prefs::getInt(kSession, 0); }
void Settings::countSession() {
    const int n = session();
    // Stays at INT_MAX once there, where adding 1 would overflow.
    Prefs::setInt(kSession, n < INT_MAX ? n + 1 : n);
}

void Settings::limitStoredValues() {
    Prefs::clearLimits();
    // Switches store 0 or 1.
    for (const char* key : {kIsSound, kIsMusic, kControl, kLeftHanded, kIsTelemetry, kIsGhost})
        Prefs::limit(key, 0, 1);
    Prefs::limitPrefix("Tutorial", 0, 1);
    // The slider's position, the rant languages, the bike ids, a count of starts.
    Prefs::limit(kTiltSensitivity, 0, 1);
    // Bounds are inclusive, hence the - 1; this is the same range that rantLanguage accepts.
    Prefs::limit(kEnemyDialogue, 0, kRantLanguages - 1);
    Prefs::limit(kLastBike, 0, 4);
    Prefs::limit(kSession, 0, INT_MAX);
}

int Settings::lastSelectedBike() { return Prefs::getInt(kLastBike, 0); }
void Settings::setLastSelectedBike(int HBID) { Prefs::setInt(kLastBike, HBID); }

} // namespace hl
