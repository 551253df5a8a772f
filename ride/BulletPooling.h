#pragma once
#include "engine/core/Component.h"

namespace hl {

// The bullets of one shooter kind (holder 0: the bike, 1: the enemies). For now it remembers which
// bike its pool was made for; the bullets themselves come with the gun.
class BulletPooling : public Component {
public:
    int holder = 0;
    int previouslySpawnedPool = -1;

    // Run start of the bike's pool: made again only when another bike is ridden.
    void GameplayStarted();
};

// The impact marks of one shooter kind, kept like the bullets.
class BulletImpactPooling : public Component {
public:
    int holder = 0;
    int previouslySpawnedPool = -1;

    void GameplayStarted();
};

} // namespace hl
