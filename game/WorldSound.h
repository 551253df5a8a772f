#pragma once
#include "engine/audio/AudioSource.h"

namespace hl {

// A sound that belongs to something on the road: heard from where it is, louder on its side of the
// camera and fading with distance. Within `near` units it plays at its full volume.
inline void placeInWorld(AudioSource& source, float near) {
    constexpr float kFar = 250; // no quieter beyond this: a far explosion is still heard
    source.setSpatialBlend(1);
    source.setDistances(near, kFar);
}

} // namespace hl
