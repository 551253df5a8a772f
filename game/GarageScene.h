#pragma once
#include <glm/glm.hpp>

namespace hl {

class Transform;

// Where the garage stands: far to the left of and behind the road's start, clear of the road's
// skyline, so a run never sees it and it never sees the run.
inline constexpr glm::vec3 kGarageDiskPosition{-220, 0, -160};

// The camera's pose over the garage: ahead of the turntable and to its right, looking down at the
// display bike. The follow camera records it when it wakes (CameraScript::garagePosition).
void placeAtGarageCameraPose(Transform& camera);

} // namespace hl
