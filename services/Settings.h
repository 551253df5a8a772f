#pragma once

namespace hl {

enum class ControlMode { Tilt = 0, Touch = 1 };

// The player's settings, typed, over the preference store. The stored keys and values are the
// game's own and stay as they are; a value outside what its control can set reads as the nearest
// value it can.
class Settings {
public:
    static constexpr const char* kIsSound = "isSound";                // 0 = effects on, 1 = off
    static constexpr const char* kIsMusic = "isMusic";                // 0 = music on, 1 = off
    static constexpr const char* kControl = "CONTROL";                // 0 = tilt, 1 = touch
    static constexpr const char* kLeftHanded = "isPlayerLeftHanded";  // non-zero = mirrored HUD
    static constexpr const char* kTiltSensitivity = "TiltSensitivity"; // slider position 0..1
    static constexpr const char* kEnemyDialogue = "ENEMYDIALOGUE";    // rant language 0..4
    static constexpr const char* kSession = "Session";                // application starts
    static constexpr const char* kLastBike = "lastAvailableSelectedHoverBike";
    static constexpr const char* kIsTelemetry = "isTelemetry";        // 0 = play data posted, 1 = off
    static constexpr const char* kIsGhost = "isGhost";                // 0 = best run's ghost shown, 1 = hidden
    static constexpr int kRantLanguages = 5;

    // The settings pop-up's switches: a stored 0 becomes 1 and a 1 becomes 0; any other stored
    // value is left as it is.
    static void toggleSound() { toggle(kIsSound); }
    static void toggleMusic() { toggle(kIsMusic); }
    static void toggleControl() { toggle(kControl); }
    static void toggleLeftHanded() { toggle(kLeftHanded); }
    static void toggleTelemetry() { toggle(kIsTelemetry); }
    static void toggleGhost() { toggle(kIsGhost); }
    // The set form of the control switch stores what it is given.
    static void setControlValue(int value);

    static bool soundOn();
    static void setSoundOn(bool on);
    static bool musicOn();
    static void setMusicOn(bool on);
    static ControlMode control();
    static void setControl(ControlMode mode);
    static bool leftHanded();
    static void setLeftHanded(bool on);
    // Off: no telemetry request leaves the machine (the local events file is kept either way).
    static bool telemetryOn();
    static void setTelemetryOn(bool on);
    static bool ghostOn();
    static void setGhostOn(bool on);

    // Written by whoever needs it first, from the bike's tilt range.
    static bool hasTiltSensitivity();
    static float tiltSensitivity();
    static void setTiltSensitivity(float sliderPosition);

    // Chosen from the player's region the first time it is needed.
    static bool hasRantLanguage();
    static int rantLanguage();
    static void setRantLanguage(int language);

    static int session();
    static void countSession(); // one more application start; stops at the largest int

    // Tells the preference store the range each setting's control can set, so a value read from an
    // edited or damaged file is clamped into it (a tilt sensitivity of 1e37 would overflow the
    // ride's arithmetic). Called before the store loads.
    static void limitStoredValues();

    static int lastSelectedBike();
    static void setLastSelectedBike(int HBID);

private:
    static void toggle(const char* key);
};

} // namespace hl
