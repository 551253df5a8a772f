#pragma once

namespace hl {

class Scene;

// Hands every screen component of the scene the game's data and services it reads (the data
// store, the save, the garage, the levels, the lessons, the camera, the enemies, the traffic, ads
// and analytics) and the run's bike, found once by type. game/ calls it once the scene is built, so the screens keep
// no global lookups of their own; calling it again hands them over again.
void handScreenData(Scene& scene);

} // namespace hl
