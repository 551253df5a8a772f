#pragma once
#include <glm/glm.hpp>

namespace hl {

// The follow camera's authored values ("camera" in assets/tuning/ride.json); the initialisers are
// the defaults for what the file leaves out.
struct CameraTuning {
    float targetFieldOfView = 50;   // the field of view the first follow eases towards
    float tpsFOV = 55;              // field of view while following
    float rotation = 110;           // follow pitch x 4
    float defaultTargetY = 3.2f;    // follow height
    float followDistance = 5.5f;    // how far behind the bike the follow anchor sits
    float gunShakeAmount = 0.5f;
    float boostShakeAmount = 0.5f;  // until the bike first sets it while boosting
    float boostShakeScale = 2;      // the boost shake's reach along the road, x its amount
    float boostFieldOfViewGain = 6; // extra field of view while boosting
    float fieldOfViewEasing = 3;    // per second
    float pitchEasing = 2;          // per second
    float farClipPlane = 600;
    glm::vec3 startPosition{4, 2.5f, 0.5f}; // the pose beside the bike at run start
    glm::vec3 startEuler{0, -40, 0};
};

} // namespace hl
