#pragma once

namespace hl {

// Authored values of the shield, the missile and the shockwave (assets/tuning/abilities.json);
// each component holds its own struct, whose initialisers are the defaults.
struct ShieldTuning {
    float activationTime = 6; // seconds the wall stands
    float ahead = 6;          // units ahead of the bike
};

struct MissileTuning {
    float Speed = 60;
    float firingDistance = 30; // it starts this far behind its target and half as high above it
    float blastRange = 12;     // traffic this near the target along the road goes with it
    int explosionForce = 100;
};

struct ShockwaveTuning {
    float lifetime = 1;     // seconds the wave runs
    float stretchRate = 10; // per second, towards the target scale
    int explosionForce = 50;
};

struct AbilityTuning {
    ShieldTuning shield;
    MissileTuning missile;
    ShockwaveTuning shockwave;
};

} // namespace hl
