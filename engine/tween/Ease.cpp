/*
 * Maps linear progress to eased progress. Each family is written once, as its In curve, or as its
 * Out curve for bounce, and the other forms are mirrored from it, so editing one formula reshapes
 * the whole family. evaluateEase clamps the input and answers both ends itself, which keeps 0 and
 * 1 exact whatever a formula rounds to.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace hl {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness. Each subtraction centres t on the low point of its arc and
// the constant is the height there: t = 0.5 falls in the second arc and gives about 0.766.
float out_bounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// Plays the In curve at half size, then its mirror image; in_quad at t = 0.75 gives 1 - 0.25 / 2 =
// 0.875.
float in_out(float (*in)(float), float t) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }
float in_sine(float t) { return 1 - std::cos(t * kPi / 2); }
float in_quad(float t) { return t * t; }
float in_cubic(float t) { return t * t * t; }
float in_quart(float t) { return t * t * t * t; }
float in_expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }
// Dips below zero before rising, about -0.088 at t = 0.5, so callers must accept results outside 0
// to 1.
float in_back(float t) { return t * t * ((kBack + 1) * t - kBack); }
float in_elastic(float t) {
    if (t <= 0 || t >= 1) return t;
    return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1.075f) * (2 * kPi) / 0.3f);
}
float in_bounce(float t) { return 1 - out_bounce(1 - t); }
float out_of(float (*in)(float), float t) { return 1 - in(1 - t); }
} // namespace

float evaluateEase(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return in_sine(t);
    case Ease::OutSine: return out_of(in_sine, t);
    case Ease::InOutSine: return in_out(in_sine, t);
    case Ease::InQuad: return in_quad(t);
    case Ease::OutQuad: return out_of(in_quad, t);
    case Ease::InOutQuad: return in_out(in_quad, t);
    case Ease::InCubic: return in_cubic(t);
    case Ease::OutCubic: return out_of(in_cubic, t);
    case Ease::InOutCubic: return in_out(in_cubic, t);
    case Ease::InQuart: return in_quart(t);
    case Ease::OutQuart: return out_of(in_quart, t);
    case Ease::InOutQuart: return in_out(in_quart, t);
    case Ease::InExpo: return in_expo(t);
    case Ease::OutExpo: return out_of(in_expo, t);
    case Ease::InOutExpo: return in_out(in_expo, t);
    case Ease::InBack: return in_back(t);
    case Ease::OutBack: return out_of(in_back, t);
    case Ease::InOutBack: return in_out(in_back, t);
    case Ease::InElastic: return in_elastic(t);
    case Ease::OutElastic: return out_of(in_elastic, t);
    case Ease::InOutElastic: return in_out(in_elastic, t);
    case Ease::InBounce: return in_bounce(t);
    case Ease::OutBounce: return out_bounce(t);
    case Ease::InOutBounce: return in_out(in_bounce, t);
    }
    return t;
}

} // namespace hl
