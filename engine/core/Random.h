#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <random>

namespace hl {

// A random generator of its own, with the same rules as the shared one. Whatever must not move the
// run's stream (a voice line chosen by the clock) draws from one of these.
class RandomStream {
public:
    explicit RandomStream(uint32_t s = 12345) { seed(s); }
    void seed(uint32_t s);
    uint32_t currentSeed() const { return seed_; }
    int range(int minInclusive, int maxExclusive); // [a, b); returns a when b <= a
    float range(float a, float b);                 // [a, b], both ends included
    float value();                                 // [0, 1]
    glm::vec3 insideUnitSphere();

private:
    uint32_t seed_ = 12345;
    std::mt19937 engine_{12345};
};

// The game's one random generator, seedable with --seed.
class Random {
public:
    static void seed(uint32_t s);
    static uint32_t currentSeed();
    static int range(int minInclusive, int maxExclusive); // [a, b); returns a when b <= a
    static float range(float a, float b);                 // [a, b], both ends included
    static float value();                                 // [0, 1]
    static glm::vec3 insideUnitSphere();
};

} // namespace hl
