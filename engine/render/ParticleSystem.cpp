/*
 * Simulates particles in a preallocated pool whose live entries are packed at the front. The frame
 * update ages, moves and removes them, then spawns new ones by rate; bursts use the same spawning
 * code. Starting and stopping affect emission only, and clearing just resets the live count.
 * Colour, size and world position are derived on request.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hl {

ParticleSystem::ParticleSystem(int maxParticles) { pool_.resize(size_t(std::max(maxParticles, 1))); }

// A bad size leaves the old pool and its particles in place, whereas the constructor raises it to
// 1.
void ParticleSystem::setMaxParticles(int n) {
    if (n < 1) {
        Log::error("particle system on '%s': max particles %d must be at least 1", name().c_str(), n);
        return;
    }
    pool_.assign(size_t(n), Particle{});
    count_ = 0;
}

void ParticleSystem::play() {
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    emitAccumulator_ = 0;
}

void ParticleSystem::stop() {
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::clear() { count_ = 0; }

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stop();
    clear();
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

// The state must not be 0, which xorshift cannot leave. The top 24 bits fit a float exactly, so
// results lie in [0, 1).
float ParticleSystem::random01() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

void ParticleSystem::emit(int n) {
    for (int i = 0; i < n && count_ < int(pool_.size()); i++)
        spawnOne();
}

void ParticleSystem::spawnOne() {
    // 1. A direction: anywhere for a sphere, within the cone around +z for a cone.
    glm::vec3 dir;
    if (shape == Shape::Sphere || shape == Shape::Shell) {
        // Uniform z and angle spread directions evenly over the sphere; a uniform polar angle
        // would crowd the poles. The cone does the same over its cap: at 25 degrees z runs from 1
        // down to about 0.906.
        float z = random01() * 2 - 1, a = random01() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    } else {
        float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
        float z = 1 - random01() * (1 - cosMax), a = random01() * glm::two_pi<float>();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
    }
    // 2. A start point in the emission ball.
    glm::vec3 offset = dir * (shape == Shape::Shell ? shapeRadius : shapeRadius * random01());
    float speed = startSpeed * (1 + speedVariation * (random01() * 2 - 1));
    // Relies on emit having checked for a free slot. Slots are reused, so every field must be set
    // below.
    Particle& p = pool_[size_t(count_++)];
    p.position = offset;
    p.velocity = dir * speed;
    // 3. World-space particles leave the emitter where it was when they were born.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.transformPoint(offset);
        p.velocity = t.rotation() * p.velocity;
    }
    p.startColor = startColor;
    p.startSize = startSize;
    p.age = 0;
    // The floor keeps the later age / lifetime divisions defined.
    p.lifetime = std::max(startLifetime, 1e-3f);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    // 1. Age and move; dead particles are replaced by the last live one (no holes, no allocation).
    glm::vec3 gravity(0, -9.81f * gravityModifier, 0);
    // Turned into the object's axes, so particles still fall down in the world when the object is
    // tilted.
    if (simulationSpace == SimulationSpace::Local) gravity = transform().inverseTransformDirection(gravity);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put because the particle moved in has yet to be stepped. A particle's index
            // can therefore change between steps.
            p = pool_[size_t(--count_)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        i++;
    }
    // 2. Emit by rate while emitting; a non-looping effect stops after its duration.
    if (!emitting_) return;
    elapsed_ += dt;
    // The fraction carries over: 10 per second at dt = 0.25 gives 2.5, so 2 are emitted and 0.5 is
    // kept, then 3 on the next step.
    emitAccumulator_ += emissionRate * dt;
    int n = int(emitAccumulator_);
    emitAccumulator_ -= float(n);
    emit(n);
    if (!loop && elapsed_ >= duration) {
        emitting_ = false;
        playing_ = false;
    }
}

glm::vec4 ParticleSystem::currentColor(const Particle& p) const {
    if (!useColorOverLifetime) return p.startColor;
    return p.startColor * colorOverLifetime.evaluate(p.age / p.lifetime);
}

float ParticleSystem::currentSize(const Particle& p) const {
    // simulate removes a particle once its age reaches its lifetime, so t stays below 1 for live
    // ones.
    float t = p.age / p.lifetime;
    return p.startSize * (sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * t);
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

} // namespace hl
