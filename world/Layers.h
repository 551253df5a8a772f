#pragma once

namespace hl {

class GameObject;

// The physics layers the game puts its objects on; every part that sets or tests one reads it here.
namespace layers {
constexpr int kTraffic = 8;        // traffic on the road
constexpr int kRoadSurface = 9;    // the drivable asphalt: it carries the bike, nothing strikes it
constexpr int kWreckedTraffic = 11; // wrecked traffic; the bike's bullets pass through
} // namespace layers

// Whether the object is traffic: on the layer the road's properties name for traffic, or on the
// traffic layer where the scene has no road properties (a test's road, a bench).
bool isTraffic(const GameObject& go);

} // namespace hl
