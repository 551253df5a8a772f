#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace hl {

void RandomStream::seed(uint32_t s) {
    seed_ = s;
    engine_.seed(s);
}

int RandomStream::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
}

float RandomStream::value() {
    // Both ends included: divide by the largest value the engine can return.
    return float(double(engine_() - std::mt19937::min()) / double(std::mt19937::max() - std::mt19937::min()));
}

float RandomStream::range(float a, float b) {
    // a + (b - a) * 1 can round past b; both ends are included, nothing beyond them.
    return std::clamp(a + (b - a) * value(), std::min(a, b), std::max(a, b));
}

glm::vec3 RandomStream::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

namespace {
RandomStream& shared() {
    static RandomStream s;
    return s;
}
} // namespace

void Random::seed(uint32_t s) { shared().seed(s); }
uint32_t Random::currentSeed() { return shared().currentSeed(); }
int Random::range(int minInclusive, int maxExclusive) { return shared().range(minInclusive, maxExclusive); }
float Random::value() { return shared().value(); }
float Random::range(float a, float b) { return shared().range(a, b); }
glm::vec3 Random::insideUnitSphere() { return shared().insideUnitSphere(); }

} // namespace hl
