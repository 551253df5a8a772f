#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace hl {

// A perspective camera. It looks down its transform's +z with +x on the screen's right. Screen
// points are in pixels from the bottom-left corner of the screen; their z is the distance in front
// of the camera along its view direction.
class Scene;

class Camera : public Component {
public:
    enum class ClearFlags { Sky, SolidColor, DepthOnly };

    // Authored.
    float fieldOfView = 60;     // vertical, degrees
    float nearClipPlane = 0.3f; // world units
    float farClipPlane = 1000;  // world units
    glm::vec4 rect{0, 0, 1, 1}; // viewport as fractions of the screen: x, y, width, height
    glm::vec4 backgroundColor{0.043f, 0.024f, 0.188f, 1}; // used when clearFlags is SolidColor
    ClearFlags clearFlags = ClearFlags::Sky;
    float depth = 0; // cameras draw in increasing depth

    // The first active camera tagged "MainCamera" in the active scene, else its first active camera.
    static Camera* main();
    // The scene's camera, or a new "Main Camera" tagged "MainCamera" when it has none yet.
    static Camera& findOrCreate(Scene& scene);

    // The size of the screen the cameras draw to; the renderer sets it (also without GL).
    static void setScreenSize(int width, int height);
    static glm::ivec2 screenSize();

    glm::vec4 pixelRect() const; // x, y, width, height in pixels
    float aspect() const;

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const; // x, y in [0, 1] across the viewport

    // Matrices for drawing: the view mirrors z so the left-handed world maps onto GL's eye space.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
};

} // namespace hl
