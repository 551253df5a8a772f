#include "ride/Player.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "ui/UIManager.h"

namespace hl {

// 12. One unit of fuel per unit ridden forward; a tank below zero ends the run.
void Player::burnFuel() {
    if (timeTravelling) return;
    currentFuel -= transform().position().z - PreviousZPosition;
    if (currentFuel < 0) {
        gameOverReason = kOutOfFuel;
        DisableMe();
    }
}

// 14. A flat shadow on the road under the bike.
void Player::placeShadow() {
    GameObject* shadow = blobShadow.get();
    if (!shadow) return;
    glm::vec3 p = transform().position();
    shadow->transform().setPositionAndRotation({p.x, -0.6f, p.z}, quatFromEuler({270, 0, 0}));
}

// 15. Low fuel: the fuel glow pulses and the warning rises in pitch as the tank empties.
void Player::warnLowFuel() {
    AudioSource* alarm = lowFuelAS.get();
    if (currentFuel < kLowFuel) {
        UIManager* ui = UIManager::Instance();
        if (ui && ui->fuelGlowAlpha() <= 0.1f) ui->showFuelGlow(1);
        if (!alarm) return;
        alarm->setPitch(1 + 0.5f * (1 - currentFuel / kLowFuel));
        if (!alarm->isPlaying() && soundOn() && !immobilized) alarm->play();
    } else if (alarm && alarm->isPlaying()) {
        alarm->stop();
    }
}

// 16. Low health: the health glow pulses.
void Player::warnLowHealth() {
    if (health <= 0 || currentHealth / health >= kLowHealth) return;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->healthGlowAlpha() <= 0.1f) ui->showHealthGlow(1, 1);
}

} // namespace hl
