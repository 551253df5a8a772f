#pragma once
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <vector>

namespace hl {

class Scene;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;

// What one camera sees this frame, gathered from the scene on the CPU: mesh instances grouped so
// that each group is one instanced draw, the lights, and the particles. Its vectors are reused
// from frame to frame, so a warm frame does not allocate.
class RenderQueue {
public:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission; // rgb; zero unless the renderer's emission keyword is on
    };
    struct Group {
        MeshHandle mesh;
        bool emissive;
        bool translucent; // such groups come after every opaque one
        uint32_t first; // into instances()
        uint32_t count;
    };
    struct PointLight {
        glm::vec4 positionRange;
        glm::vec3 color; // times intensity
    };
    struct ParticleInstance {
        glm::vec4 positionSize;
        glm::vec4 color;
    };

    // 1. Renderers inside the camera's view, sorted into groups; 2. lights; 3. particles.
    void gather(const Scene& scene, const Camera& camera);

    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<PointLight>& pointLights() const { return pointLights_; }
    glm::vec3 lightDirection() const { return lightDirection_; } // towards the light
    glm::vec3 lightColor() const { return lightColor_; }
    const std::vector<ParticleInstance>& additiveParticles() const { return additive_; }
    const std::vector<ParticleInstance>& alphaParticles() const { return alpha_; }

private:
    void gatherRenderers(const Scene& scene, const glm::mat4& viewProjection);
    void gatherLights(const Scene& scene, const glm::vec3& eye);
    void gatherParticles(const Scene& scene);

    struct Keyed {
        uint64_t key;
        uint32_t index;
    };
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Keyed> keyed_;
    std::vector<Instance> unsorted_;
    std::vector<Instance> instances_;
    std::vector<Group> groups_;
    std::vector<PointLight> pointLights_;
    std::vector<std::pair<float, PointLight>> pointCandidates_;
    glm::vec3 lightDirection_{0, 1, 0};
    glm::vec3 lightColor_{0};
    std::vector<ParticleInstance> additive_;
    std::vector<ParticleInstance> alpha_;
};

} // namespace hl
