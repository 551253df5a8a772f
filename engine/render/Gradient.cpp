/*
 * Evaluates a colour ramp whose colour and alpha keys are separate lists, each with its own times.
 * Setting keys clamps and sorts them, and the lookup relies on that order to stop at the first key
 * not before t.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); i++) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        if (mode == Gradient::Mode::Fixed) return t < b.time ? get(a) : get(b);
        float span = b.time - a.time;
        // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25, a quarter of the way from a
        // to b.
        float f = span > 0 ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * f;
    }
    return get(keys.back());
}

} // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode)
    : mode_(mode) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::between(const glm::vec4& from, const glm::vec4& to) {
    return Gradient({{glm::vec3(from), 0}, {glm::vec3(to), 1}}, {{from.a, 0}, {to.a, 1}});
}

void Gradient::setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    for (auto& k : colorKeys)
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    for (auto& k : alphaKeys)
        k.time = std::clamp(k.time, 0.0f, 1.0f);
    // Clamping comes first because it can make times equal, and a stable sort keeps equal ones in
    // the order given. Two keys at 0.5 thus form a hard step: t = 0.5 yields the first, and
    // anything later blends on from the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::evaluate(float t) const {
    // clamp would let NaN through and it would spread into the colour, so it is read as the start
    // of the ramp.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    glm::vec3 c = sample(colorKeys_, t, mode_, glm::vec3(1), [](const ColorKey& k) { return k.color; });
    float a = sample(alphaKeys_, t, mode_, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {c, a};
}

} // namespace hl
