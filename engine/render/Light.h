#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace hl {

// A directional light (along its transform's forward) or a point light with a range. The renderer
// uses the brightest active directional light and up to kMaxPointLights point lights nearest the
// camera.
class Light : public Component {
public:
    enum class Type { Directional, Point };
    enum class RenderMode { Auto, ForcePixel, ForceVertex }; // kept for the game; all lights shade per pixel

    static constexpr int kMaxPointLights = 16;

    // Authored.
    Type type = Type::Point;
    glm::vec3 color{1};
    float intensity = 1;
    float range = 10; // point lights: no light beyond this distance
    RenderMode renderMode = RenderMode::Auto;
    uint32_t cullingMask = ~0u; // layers lit; a light with mask 0 lights nothing and is skipped

    Light() = default;
    explicit Light(Type t) : type(t) {}
};

} // namespace hl
