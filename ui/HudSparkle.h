#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class ParticleSystem;

// A pickup's sparkle: while its effect plays it rides along with the bike, so the burst stays
// with the rider instead of being left behind on the road at speed.
class CollectionParticle : public Component {
public:
    Ref<GameObject> target; // the bike; found by its tag when not authored
    Ref<ParticleSystem> ps; // found on the same object when not authored

    void awake() override;
    void lateUpdate() override;
};

} // namespace hl
