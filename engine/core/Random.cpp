#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace hl {
namespace {
struct Generator {
    uint32_t seed = 12345;
    std::mt19937 engine{12345};
};
Generator& gen() {
    static Generator g;
    return g;
}
} // namespace

void Random::seed(uint32_t s) {
    gen().seed = s;
    gen().engine.seed(s);
}

uint32_t Random::currentSeed() { return gen().seed; }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen().engine);
}

float Random::value() {
    // Both ends included: divide by the largest value the engine can return.
    return float(double(gen().engine() - std::mt19937::min()) / double(std::mt19937::max() - std::mt19937::min()));
}

float Random::range(float a, float b) {
    // a + (b - a) * 1 can round past b; both ends are included, nothing beyond them.
    return std::clamp(a + (b - a) * value(), std::min(a, b), std::max(a, b));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

} // namespace hl
