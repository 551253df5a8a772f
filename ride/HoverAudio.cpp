/*
 * Keeps a looping engine sound in step with its vehicle's speed. The start step binds the audio
 * source and looks up just the one vehicle component that the holder type calls for, so that type
 * must be set beforehand. Each frame then checks the run and the sound setting, stops or restarts
 * the loop to match, and sets a freshly computed pitch.
 */
#include "ride/HoverAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "ride/Player.h"
#include "world/Enemy.h"
#include "world/TrafficVehicle.h"

#include <algorithm>
#include <cmath>

namespace hl {

void HoverAudio::start() {
    EngineSound.reset(getComponent<AudioSource>());
    rb.reset(getComponent<Rigidbody>());
    if (EngineSound) {
        EngineSound->setLoop(true);
        EngineSound->play();
    }
    if (holderType == VehicleType::player) player.reset(getComponent<Player>());
    if (holderType == VehicleType::enemy) enemy.reset(getComponent<Enemy>());
    if (holderType == VehicleType::traffic) trafficVehicle.reset(getComponent<TrafficVehicle>());
}

float HoverAudio::pitchNow() const {
    if (holderType == VehicleType::player) {
        const Player* p = player.get();
        // A bike that is down idles at the low pitch, whatever speed it still has.
        if (!p || p->immobilized) return tuning.LowPitch;
        float revs = p->currentSpeed * tuning.SpeedToRevs;
        float sideways = rb ? std::fabs(rb->velocity().x) : 0.0f;
        // Sideways motion raises the pitch beyond the clamp.
        return std::clamp(revs, tuning.LowPitch, tuning.HighPitch) + sideways * tuning.SpeedToRevs;
    }
    return std::clamp(desiredSpeed() * tuning.SpeedToRevs, tuning.LowPitch, tuning.HighPitch);
}

float HoverAudio::desiredSpeed() const {
    if (holderType == VehicleType::traffic) return trafficVehicle ? trafficVehicle->desiredSpeed : 0.0f;
    return enemy ? enemy->desiredSpeed : 0.0f;
}

void HoverAudio::update() {
    AudioSource* source = EngineSound.get();
    if (!source) return;
    if (!runRunning(RunOwner::find(run, scene())) || !Player::soundOn()) {
        if (source->isPlaying()) source->stop();
        return;
    }
    if (!source->isPlaying()) source->play();
    // This holds the unclamped revs; the pitch is worked out separately and doesn't read it. A
    // bike without its player component keeps the last value.
    if (holderType == VehicleType::player && player) engineRevs = player->currentSpeed * tuning.SpeedToRevs;
    else if (holderType != VehicleType::player) engineRevs = desiredSpeed() * tuning.SpeedToRevs;
    source->setPitch(pitchNow());
}

} // namespace hl
