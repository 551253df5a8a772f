/*
 * Plays an expanding, fading ring and builds an explosion from particle layers and one such ring.
 * RingWave keeps its progress in age_: starting sets it to 0, update counts it up while sizing and
 * dimming the ring, and the end sets it to -1, which means idle. buildExplosion puts everything
 * under one inactive root, so that switching the root on sets off particles and ring together.
 */
#include "game/EffectModels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace hl {

// Without a trigger the wave starts on every enabling; with one it waits. Clearing wasPlaying_
// makes a trigger that is already playing count as a new start in the next update.
void RingWave::onEnable() {
    wasPlaying_ = false;
    if (!trigger) start();
    else show(false);
}

void RingWave::start() {
    age_ = 0;
    show(false);
}

void RingWave::show(bool on) {
    if (MeshRenderer* r = ring.get()) r->setEnabled(on);
}

void RingWave::update() {
    if (ParticleSystem* t = trigger.get()) {
        // Only the change from stopped to playing starts a wave; a trigger that keeps playing does
        // not restart it each frame.
        const bool playing = t->isPlaying();
        if (playing && !wasPlaying_) start();
        wasPlaying_ = playing;
    }
    if (age_ < 0) return;
    MeshRenderer* r = ring.get();
    if (!r) return;
    age_ += Time::deltaTime();
    // With delay 0 and duration 0.4, an age of 0.2 gives t = 0.5; out is then 0.875, so a ring
    // from 1 to 9 is already at 8, with a quarter of its glow. During the delay t is negative and
    // the ring stays hidden; a duration of 0 ends the wave at once.
    const float t = duration > 0 ? (age_ - delay) / duration : 1;
    if (t < 0) return;
    if (t >= 1) {
        age_ = -1;
        show(false);
        return;
    }
    show(true);
    const float out = 1 - (1 - t) * (1 - t) * (1 - t); // fast out, easing to rest
    const float size = fromSize + (toSize - fromSize) * out;
    // Sized in the world: an effect scaled up by its owner keeps its ring's measure.
    const Transform* above = r->transform().parent();
    // The floor keeps a parent scaled to 0 from causing a division by zero. Only x is read, so the
    // parent's scale is taken as uniform.
    const float parentScale = above ? std::max(above->lossyScale().x, 1e-3f) : 1;
    r->transform().setLocalScale(glm::vec3(size, size * height, size) / parentScale);
    const float fade = (1 - t) * (1 - t);
    r->emissionColor = glow * fade;
}

namespace {

// The rate is chosen so that count particles leave within emitFor: 48 over 0.12 s is 400 a second.
// emitFor must be above 0.
ParticleSystem& layer(GameObject& parent, const char* name, int count, float emitFor) {
    GameObject& go = parent.scene().createObject(name, &parent.transform());
    auto& ps = go.addComponent<ParticleSystem>(count);
    ps.playOnAwake = true;
    ps.loop = false;
    ps.duration = emitFor;
    ps.emissionRate = float(count) / emitFor;
    return ps;
}

} // namespace

GameObject& buildExplosion(GameObject& parent, const char* name, float size) {
    Scene& scene = parent.scene();
    GameObject& root = scene.createObject(name, &parent.transform());

    // The flash: a few big white-hot discs, gone in a blink.
    auto& flash = root.addComponent<ParticleSystem>(8);
    flash.playOnAwake = true;
    flash.loop = false;
    flash.duration = 0.05f;
    flash.emissionRate = 160;
    flash.startColor = {2.4f, 1.6f, 0.8f, 1};
    flash.startSize = 2.2f * size;
    flash.startSpeed = 0.5f;
    flash.startLifetime = 0.14f;
    flash.shape = ParticleSystem::Shape::Sphere;
    flash.sizeOverLifetimeStart = 0.7f;
    flash.sizeOverLifetimeEnd = 1.6f;

    ParticleSystem& fire = layer(root, "Fireball", 48, 0.12f);
    fire.startColor = {1, 1, 1, 1};
    fire.useColorOverLifetime = true;
    fire.colorOverLifetime = Gradient({{{2.2f, 1.7f, 0.9f}, 0}, {{2.0f, 0.7f, 0.12f}, 0.3f}, {{0.6f, 0.08f, 0.03f}, 1}},
                                      {{1, 0}, {0.9f, 0.5f}, {0, 1}});
    fire.startSize = 1.0f * size;
    fire.startSpeed = 4.5f * size;
    fire.startLifetime = 0.6f;
    fire.shape = ParticleSystem::Shape::Sphere;
    fire.shapeRadius = 0.4f * size;
    fire.speedVariation = 0.5f;
    fire.sizeOverLifetimeStart = 0.6f;
    fire.sizeOverLifetimeEnd = 2.0f;

    // Debris: hot fragments thrown up and out that arc back down to the road.
    ParticleSystem& debris = layer(root, "Debris", 36, 0.06f);
    debris.transform().setLocalEulerAngles({-90, 0, 0}); // the cone opens upwards
    debris.startColor = {1, 1, 1, 1};
    debris.useColorOverLifetime = true;
    debris.colorOverLifetime = Gradient({{{3.0f, 1.8f, 0.6f}, 0}, {{1.6f, 0.3f, 0.05f}, 1}}, {{1, 0}, {0.6f, 1}});
    debris.startSize = 0.16f * size;
    debris.startSpeed = 13 * size;
    debris.startLifetime = 1.1f;
    debris.shapeAngle = 70;
    debris.speedVariation = 0.45f;
    debris.gravityModifier = 1.6f;
    debris.sizeOverLifetimeEnd = 0.4f;

    // Smoke rising after the fire, dark and lit from above, growing as it thins.
    ParticleSystem& smoke = layer(root, "Smoke", 28, 0.45f);
    smoke.blend = ParticleSystem::Blend::Alpha;
    smoke.transform().setLocalEulerAngles({-90, 0, 0});
    smoke.startColor = {0.3f, 0.26f, 0.3f, 0.75f};
    smoke.useColorOverLifetime = true;
    smoke.colorOverLifetime = Gradient({{{0.6f, 0.45f, 0.4f}, 0}, {{1, 1, 1}, 0.3f}}, {{0, 0}, {1, 0.15f}, {0, 1}});
    smoke.startSize = 1.0f * size;
    smoke.startSpeed = 3.5f * size;
    // The last smoke leaves at 0.45 s and lives 2.2 s, so the effect needs about 2.65 s; switching
    // the root off earlier cuts it short.
    smoke.startLifetime = 2.2f;
    smoke.shapeAngle = 35;
    smoke.shapeRadius = 0.6f * size;
    smoke.sizeOverLifetimeStart = 0.7f;
    smoke.sizeOverLifetimeEnd = 3.2f;

    // The blast: an orange ring racing out over the road.
    MeshRenderer& ring = addMeshPart(root, "BlastRing", MeshFactory::ring(), glm::vec3(0), glm::vec3(1),
                                     {0.2f, 0.06f, 0.02f, 1});
    ring.setEmission(glm::vec3(0));
    ring.setEnabled(false);
    // No trigger is set here, so the ring runs from onEnable, each time the root is switched on.
    auto& wave = root.addComponent<RingWave>();
    wave.ring.reset(&ring);
    wave.duration = 0.4f;
    wave.fromSize = 1.0f * size;
    wave.toSize = 9.0f * size;
    wave.height = 0.5f;
    wave.glow = {4.0f, 1.4f, 0.3f};
    root.setActive(false);
    return root;
}

} // namespace hl
