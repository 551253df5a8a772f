/*
 * Picks the scene's camera and converts points between world, viewport and pixels. The point
 * conversions share one scale-free pose, and the pixel steps go through pixelRect(), which scales
 * the clamped viewport by the single screen size held here for all cameras. Points keep a positive
 * z ahead of the camera; only the view matrix flips it for drawing.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hl {

namespace {

glm::ivec2 g_screen{1280, 720};

// The camera's pose without its scale: a scaled camera object must not distort what it sees.
glm::mat4 camera_to_world(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.rotation());
    m[3] = glm::vec4(t.position(), 1);
    return m;
}

} // namespace

Camera* Camera::main() {
    Scene* scene = Scene::active();
    if (!scene) return nullptr;
    static std::vector<GameObject*> tagged; // reused: main() is called every frame by several behaviours
    tagged.clear();
    scene->findGameObjectsWithTag("MainCamera", tagged);
    // A tagged camera that is disabled or inactive is passed over, so a later tagged one can take
    // its place.
    for (auto* go : tagged)
        if (auto* cam = go->getComponent<Camera>(); cam && cam->isActiveAndEnabled()) return cam;
    return scene->findObjectOfType<Camera>();
}

Camera& Camera::findOrCreate(Scene& scene) {
    if (Camera* cam = scene.findObjectOfType<Camera>()) return *cam;
    GameObject& go = scene.createObject("Main Camera");
    go.setTag("MainCamera");
    return go.addComponent<Camera>();
}

void Camera::setScreenSize(int width, int height) {
    // A zero or negative size is ignored, which keeps the last usable one.
    if (width > 0 && height > 0) g_screen = {width, height};
}

glm::ivec2 Camera::screenSize() { return g_screen; }

glm::vec4 Camera::pixelRect() const {
    glm::vec4 r = glm::clamp(rect, glm::vec4(0), glm::vec4(1));
    return {r.x * float(g_screen.x), r.y * float(g_screen.y), r.z * float(g_screen.x),
            r.w * float(g_screen.y)};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 v = glm::vec3(glm::inverse(camera_to_world(transform())) * glm::vec4(world, 1));
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the camera plane has no projection; keep it finite so callers never see NaN.
    float z = std::abs(v.z) < 1e-6f ? (v.z < 0 ? -1e-6f : 1e-6f) : v.z;
    // At 60 degrees tanHalf is about 0.577, so a point 10 ahead and 5.77 up gives ny = 1 and
    // viewport y = 1, the top edge.
    float nx = v.x / (z * tanHalf * aspect());
    float ny = v.y / (z * tanHalf);
    // The true depth is returned, not the nudged one, so a negative z still marks a point behind
    // the camera.
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 vp = worldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    // Undoes the viewport mapping: pixel 960 in a 1280-wide viewport at x 0 gives 0.5. An empty
    // viewport falls back to its centre line.
    float nx = r.z > 0 ? (screen.x - r.x) / r.z * 2 - 1 : 0;
    float ny = r.w > 0 ? (screen.y - r.y) / r.w * 2 - 1 : 0;
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 v(nx * screen.z * tanHalf * aspect(), ny * screen.z * tanHalf, screen.z);
    return glm::vec3(camera_to_world(transform()) * glm::vec4(v, 1));
}

glm::mat4 Camera::viewMatrix() const {
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(camera_to_world(transform()));
}

glm::mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond near, or the projection would divide by zero.
    float n = std::max(nearClipPlane, 1e-4f);
    float f = std::max(farClipPlane, n + 1e-3f);
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

} // namespace hl
