#pragma once
#include <glm/glm.hpp>

namespace hl {

// The bike's authored values ("bike" in assets/tuning/ride.json); the initialisers are the
// defaults for what the file leaves out.
struct PlayerTuning {
    float minimumSpeed = 10;       // speed floor
    float boost = 20;              // multiplies acceleration while boosting; added to the top speed
    float boostTime = 3;           // seconds of boost in a full tank
    float boostRefill = 6;         // seconds to refill an empty tank
    float hoverMotion = 0.06f;     // hover bob amplitude
    float YZeroCrossing = -0.3f;   // hover base height
    float tiltSensitivityMIN = 40;
    float tiltSensitivityMAX = 160;
    float bulletFireRate = 15;     // shots per second
    float bulletSpeed = 15;        // bullet travel per physics step
    float gunRotationRange = 15;   // degrees either side
    float hDuration = 8;           // seconds a hacked enemy stays hacked
    float mass = 1;
    glm::vec3 colliderSize{1.2f, 0.8f, 3.0f};
    glm::vec3 colliderCenter{0, 0.45f, 0};

    // The driving model's rates.
    float brakeDeceleration = 10;  // speed lost per second per point of `brake`
    float velocityEasing = 3;      // per second: the body's velocity towards the target speed
    float spinDamping = 10;        // per second: the body's spin towards none
    float hoverFrequency = 5;      // radians per second of the hover bob
    float boostShakeDivisor = 50;  // the boost shake is the share of the top speed over this
    float shadowY = -0.6f;         // height of the shadow on the road
    float lowFuelPitchRise = 0.5f; // the alarm's pitch rise from a low tank to an empty one
};

} // namespace hl
