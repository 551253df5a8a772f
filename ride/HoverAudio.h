#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "ride/EngineSoundTuning.h"
#include "world/VehicleType.h"

namespace hl {

class AudioSource;
class Enemy;
class Player;
class Rigidbody;
class TrafficVehicle;

// The engine sound of a hover vehicle: a looping hum whose pitch follows the vehicle's speed,
// heard only during a run with sound effects on.
class HoverAudio : public Component {
public:
    // Authored.
    EngineSoundTuning tuning; // from assets/tuning/ride.json
    VehicleType holderType = VehicleType::player;

    // Run state.
    float engineRevs = 0;

    // References, on the same object.
    Ref<AudioSource> EngineSound;
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    Ref<Enemy> enemy;
    Ref<TrafficVehicle> trafficVehicle;
    Ref<Rigidbody> rb;

    void start() override;
    void update() override;

    // The pitch for the vehicle as it is now.
    float pitchNow() const;
    // The speed an enemy or traffic vehicle steers for, which its engine follows.
    float desiredSpeed() const;
};

} // namespace hl
