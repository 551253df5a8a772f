#pragma once
#include <glm/glm.hpp>

namespace hl {

class GameObject;
class Scene;
class Transform;

inline constexpr int kHoverBikeModels = 5;

// The model of bike `id` (0 to 4), facing +z with its hover pads at y 0: a root object named
// "HoverBike<id>" with its parts and the armour plates "armor_1" to "armor_5" as children.
GameObject& makeHoverBikeModel(Scene& scene, int id, Transform* parent);
// The bike's accent colour (cyan, lime, amber, magenta, white).
const glm::vec4& hoverBikeAccent(int id);
// Registers the models as the templates "HoverBike0" to "HoverBike4".
void registerHoverBikePrefabs();

} // namespace hl
