#pragma once
#include "engine/core/Component.h"
#include "engine/render/Gradient.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace hl {

// Sparks, flames and smoke simulated on the CPU. The pool of particles is allocated once (at
// construction or by setMaxParticles before the run); emitting into a full pool drops the new
// particles rather than growing it.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World }; // Local: particles move with the object
    enum class Shape { Sphere, Cone, Shell };    // Cone: around the object's forward; Shell: on the ball's surface
    enum class Blend { Additive, Alpha };        // additive glows; alpha is for smoke

    struct Particle {
        glm::vec3 position; // in the simulation space
        glm::vec3 velocity;
        glm::vec4 startColor;
        float startSize;
        float age;
        float lifetime;
    };

    // Authored.
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;      // seconds of emission when not looping
    float emissionRate = 10; // particles per second while playing
    glm::vec4 startColor{1};
    float startSize = 0.5f;      // world units
    float startSpeed = 5;        // units per second, along the shape's direction
    float startLifetime = 1;     // seconds
    float speedVariation = 0.2f; // each particle's speed is startSpeed times [1 - v, 1 + v]
    float gravityModifier = 0;   // times 9.81 downwards
    Shape shape = Shape::Cone;
    float shapeAngle = 25;    // cone half-angle, degrees
    float shapeRadius = 0.1f; // emission from a ball of this radius
    SimulationSpace simulationSpace = SimulationSpace::World;
    Blend blend = Blend::Additive;
    bool useColorOverLifetime = false;
    Gradient colorOverLifetime;      // multiplies the start colour over the particle's life
    float sizeOverLifetimeStart = 1; // size multiplier at birth...
    float sizeOverLifetimeEnd = 1;   // ...and at death, linear between

    explicit ParticleSystem(int maxParticles = 256);

    void play();
    // Stops emitting; particles alive keep going until their lifetime ends.
    void stop();
    void clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emits n particles at once (a burst), even while stopped.
    void emit(int n);
    // Advances the simulation by dt seconds (update() does this with the frame time).
    void simulate(float dt);

    int particleCount() const { return count_; }
    int maxParticles() const { return int(pool_.size()); }
    // Resizes the pool and drops live particles; meant for set-up, not for a running effect.
    void setMaxParticles(int n);
    const Particle& particle(int i) const { return pool_[size_t(i)]; }
    // A live particle's colour and size now, after the over-lifetime curves.
    glm::vec4 currentColor(const Particle& p) const;
    float currentSize(const Particle& p) const;
    // Where particle i is in the world.
    glm::vec3 worldPosition(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void spawnOne();
    float random01();

    std::vector<Particle> pool_; // live particles are [0, count_)
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitAccumulator_ = 0;
    uint32_t rng_ = 0x9E3779B9u; // own generator: effects never shift the game's random sequence
};

} // namespace hl
