#pragma once
#include "game/TrafficTuning.h"

namespace hl {

class GameObject;
class Scene;

// The traffic vehicle of an authored kind: its model (intact and wrecked), collider, body, look-
// ahead child, hover jets, shadow, explosion, smoke and engine sound, inactive far behind the road.
// The kind's name picks the silhouette; an unknown name gets the runabout's.
GameObject& makeTrafficVehicle(Scene& scene, const TrafficKindTuning& kind, const EngineSoundTuning& sound);
// Registers every kind of the tuning as a template under its name.
void registerTrafficPrefabs(const TrafficTuning& tuning);

} // namespace hl
