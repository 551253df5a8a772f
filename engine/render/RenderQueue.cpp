#include "engine/render/RenderQueue.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace hl {

namespace {

constexpr uint64_t kTranslucentKey = uint64_t(1) << 63;

// The six planes of the view volume (Gribb and Hartmann), each as (normal, distance).
void frustum_planes(const glm::mat4& m, glm::vec4 out[6]) {
    glm::mat4 t = glm::transpose(m);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
}

bool box_outside(const glm::vec4 planes[6], const Bounds& b) {
    for (int i = 0; i < 6; i++) {
        glm::vec3 n(planes[i]);
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + planes[i].w < -reach) return true;
    }
    return false;
}

} // namespace

void RenderQueue::gather(const Scene& scene, const Camera& camera) {
    glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    gatherRenderers(scene, viewProjection);
    gatherLights(scene, camera.transform().position());
    gatherParticles(scene);
}

void RenderQueue::gatherRenderers(const Scene& scene, const glm::mat4& viewProjection) {
    renderers_.clear();
    keyed_.clear();
    unsorted_.clear();
    instances_.clear();
    groups_.clear();
    scene.findObjectsOfType<MeshRenderer>(renderers_);
    // Room for every renderer, seen or not, so turning the camera towards more of them never allocates.
    keyed_.reserve(renderers_.size());
    unsorted_.reserve(renderers_.size());
    instances_.reserve(renderers_.size());
    glm::vec4 planes[6];
    frustum_planes(viewProjection, planes);
    // 1. Every visible renderer becomes an instance keyed by (translucent, mesh, emissive).
    for (MeshRenderer* r : renderers_) {
        if (!MeshRegistry::get(r->mesh)) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        if (box_outside(planes, MeshRegistry::bounds(r->mesh).transformed(model))) continue;
        bool emissive = r->emissive();
        const uint64_t key = (r->translucent ? kTranslucentKey : 0) | (uint64_t(r->mesh) << 1) | (emissive ? 1u : 0u);
        keyed_.push_back({key, uint32_t(unsorted_.size())});
        glm::vec4 color = r->color;
        if (!r->translucent) color.a = 1;
        unsorted_.push_back({model, color, emissive ? glm::vec4(r->emissionColor, 0) : glm::vec4(0)});
    }
    // 2. Sorted by key, each run of one key is a group; creation order holds inside a group.
    // (std::stable_sort would allocate a buffer every frame; the index breaks ties instead.)
    std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    for (size_t i = 0; i < keyed_.size(); i++) {
        if (i == 0 || keyed_[i].key != keyed_[i - 1].key)
            groups_.push_back({MeshHandle((keyed_[i].key & ~kTranslucentKey) >> 1), (keyed_[i].key & 1) != 0,
                               (keyed_[i].key & kTranslucentKey) != 0, uint32_t(i), 0});
        groups_.back().count++;
        instances_.push_back(unsorted_[keyed_[i].index]);
    }
}

void RenderQueue::gatherLights(const Scene& scene, const glm::vec3& eye) {
    lights_.clear();
    pointLights_.clear();
    pointCandidates_.clear();
    scene.findObjectsOfType<Light>(lights_);
    pointCandidates_.reserve(lights_.size());
    // The brightest directional light; the point lights nearest the eye, up to the shader's limit.
    float brightest = -1;
    lightColor_ = glm::vec3(0);
    for (Light* l : lights_) {
        if (l->cullingMask == 0 || l->intensity <= 0) continue;
        if (l->type == Light::Type::Directional) {
            if (l->intensity > brightest) {
                brightest = l->intensity;
                lightDirection_ = -l->transform().forward();
                lightColor_ = l->color * l->intensity;
            }
            continue;
        }
        glm::vec3 p = l->transform().position();
        float d = glm::length(p - eye) - l->range;
        pointCandidates_.push_back({d, {glm::vec4(p, std::max(l->range, 1e-3f)), l->color * l->intensity}});
    }
    size_t n = std::min(pointCandidates_.size(), size_t(Light::kMaxPointLights));
    std::partial_sort(pointCandidates_.begin(), pointCandidates_.begin() + long(n), pointCandidates_.end(),
                      [](auto& a, auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < n; i++)
        pointLights_.push_back(pointCandidates_[i].second);
}

void RenderQueue::gatherParticles(const Scene& scene) {
    particleSystems_.clear();
    additive_.clear();
    alpha_.clear();
    scene.findObjectsOfType<ParticleSystem>(particleSystems_);
    // Room for full pools, so an effect building up or a burst never allocates here.
    size_t additiveMax = 0, alphaMax = 0;
    for (ParticleSystem* ps : particleSystems_)
        (ps->blend == ParticleSystem::Blend::Additive ? additiveMax : alphaMax) += size_t(ps->maxParticles());
    additive_.reserve(additiveMax);
    alpha_.reserve(alphaMax);
    for (ParticleSystem* ps : particleSystems_) {
        auto& out = ps->blend == ParticleSystem::Blend::Additive ? additive_ : alpha_;
        for (int i = 0; i < ps->particleCount(); i++) {
            const auto& p = ps->particle(i);
            out.push_back({glm::vec4(ps->worldPosition(p), ps->currentSize(p)), ps->currentColor(p)});
        }
    }
}

} // namespace hl
