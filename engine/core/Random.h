#pragma once
#include <cstdint>
#include <glm/vec3.hpp>

namespace hl {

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
