#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"

namespace hl {

// One unit of fuel per unit ridden forward; a tank below zero ends the run.
void Player::burnFuel() {
    if (timeTravelling) return;
    currentFuel -= transform().position().z - PreviousZPosition;
    if (currentFuel < 0) {
        gameOverReason = kOutOfFuel;
        DisableMe();
    }
}

// A flat shadow on the road under the bike.
void Player::placeShadow() {
    GameObject* shadow = blobShadow.get();
    if (!shadow) return;
    glm::vec3 p = transform().position();
    shadow->transform().setPositionAndRotation({p.x, tuning.shadowY, p.z}, quatFromEuler({270, 0, 0}));
}

// Low fuel: the warning rises in pitch as the tank empties (the HUD pulses its fuel glow).
void Player::warnLowFuel() {
    AudioSource* alarm = lowFuelAS.get();
    if (lowOnFuel()) {
        if (!alarm) return;
        alarm->setPitch(1 + tuning.lowFuelPitchRise * (1 - currentFuel / kLowFuel));
        if (!alarm->isPlaying() && soundOn() && !immobilized) alarm->play();
    } else if (alarm && alarm->isPlaying()) {
        alarm->stop();
    }
}

void Player::stopLowFuelWarning() {
    AudioSource* alarm = lowFuelAS.get();
    if (alarm && alarm->isPlaying()) alarm->stop();
}

} // namespace hl
