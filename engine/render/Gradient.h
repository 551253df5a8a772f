#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace hl {

// A colour ramp over [0, 1] from colour keys and alpha keys, as authored for heat tints and
// particles over their life. With no keys it is opaque white.
class Gradient {
public:
    struct ColorKey {
        glm::vec3 color;
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };
    enum class Mode { Blend, Fixed }; // Fixed: each key holds until the next one

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode = Mode::Blend);
    // A two-key ramp, the common case.
    static Gradient between(const glm::vec4& from, const glm::vec4& to);

    // Keys are sorted by time; times outside [0, 1] are clamped.
    void setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    void setMode(Mode m) { mode_ = m; }
    Mode mode() const { return mode_; }
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    // The colour at t (clamped to [0, 1]); before the first key the first key's value holds, after
    // the last key the last one's.
    glm::vec4 evaluate(float t) const;

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
    Mode mode_ = Mode::Blend;
};

} // namespace hl
