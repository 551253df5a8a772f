#pragma once

namespace hl {

// The engine hum's authored values ("engineSound" in assets/tuning/ride.json); the initialisers
// are the defaults for what the file leaves out.
struct EngineSoundTuning {
    float LowPitch = 0.1f;
    float HighPitch = 2;
    float SpeedToRevs = 0.04f; // pitch per unit of speed
    float volume = 0.6f;
};

} // namespace hl
