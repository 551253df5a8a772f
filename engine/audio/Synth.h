#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// Building blocks for the sounds made in code: oscillators, noise, envelopes and filters. All
// deterministic (own noise generator, never the game's Random) so every start sounds the same.
namespace hl::synth {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

inline int framesFor(float seconds) { return int(std::lround(seconds * kSampleRate)); }

// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline float noteHz(int midi) { return 440.0f * std::exp2((float(midi) - 69) / 12.0f); }

// White noise in [-1, 1] from a fixed seed (xorshift32).
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// Correction that takes the aliasing step out of a saw or square at a phase wrap.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A band-limited saw/square oscillator; phase in [0, 1).
class Oscillator {
public:
    float phase = 0;
    float saw(float hz) {
        float dt = hz / kSampleRate;
        float v = 2 * phase - 1 - polyBlep(phase, dt);
        advance(dt);
        return v;
    }
    float square(float hz, float width = 0.5f) {
        float dt = hz / kSampleRate;
        float p2 = phase + (1 - width);
        if (p2 >= 1) p2 -= 1;
        float v = (phase < width ? 1.0f : -1.0f) + polyBlep(phase, dt) - polyBlep(p2, dt);
        advance(dt);
        return v;
    }
    float sine(float hz) {
        float v = std::sin(kTwoPi * phase);
        advance(hz / kSampleRate);
        return v;
    }

private:
    void advance(float dt) { // dt < 1: below the sample rate
        phase += dt;
        if (phase >= 1) phase -= 1;
    }
};

// Attack then exponential decay; `t` seconds since the note began.
inline float envAttackDecay(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Linear attack, hold at 1, linear release; 0 outside [0, attack + hold + release].
inline float envAttackHoldRelease(float t, float attack, float hold, float release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    return t < release ? 1 - t / release : 0;
}

// Soft saturation: warm, and never past ±1.
inline float softClip(float x) { return std::tanh(x); }

// The same shape as envAttackDecay, one sample at a time without an exp per sample.
class AttackDecay {
public:
    AttackDecay(float attack, float decay)
        : attackStep_(1.0f / std::fmax(attack * kSampleRate, 1.0f)),
          decayFactor_(std::exp(-1.0f / (decay * kSampleRate))) {}
    float next() {
        if (attacking_) {
            value_ += attackStep_;
            if (value_ >= 1) {
                value_ = 1;
                attacking_ = false;
            }
        } else {
            value_ *= decayFactor_;
        }
        return value_;
    }

private:
    float attackStep_, decayFactor_;
    float value_ = 0;
    bool attacking_ = true;
};

// One-pole low-pass; cutoff may change every sample.
class LowPass {
public:
    float process(float x, float cutoffHz) {
        if (cutoffHz != cutoff_) {
            cutoff_ = cutoffHz;
            a_ = 1 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
        }
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float y_ = 0;
    float cutoff_ = -1, a_ = 0;
};

// State-variable filter (Chamberlin): low-pass and band-pass outputs from one update.
class StateVariableFilter {
public:
    float low = 0, band = 0;
    void process(float x, float cutoffHz, float resonance) {
        if (cutoffHz != cutoff_) {
            cutoff_ = cutoffHz;
            f_ = 2 * std::sin(kPi * std::fmin(cutoffHz, kSampleRate / 6.0f) / kSampleRate);
        }
        float q = 1 / std::fmax(resonance, 0.5f);
        low += f_ * band;
        float high = x - low - q * band;
        band += f_ * high;
    }

private:
    float cutoff_ = -1, f_ = 0;
};

// Scales so the loudest sample is `target`; silence stays silence.
inline void normalisePeak(std::vector<float>& s, float target) {
    float peak = 0;
    for (float v : s)
        peak = std::fmax(peak, std::fabs(v));
    if (peak <= 0) return;
    float k = target / peak;
    for (float& v : s)
        v *= k;
}

// Fades the first and last `frames` samples in and out so a one-shot starts and ends at zero.
inline void fadeEdges(std::vector<float>& s, int frames) {
    int n = int(s.size());
    frames = frames < n / 2 ? frames : n / 2;
    for (int i = 0; i < frames; ++i) {
        float g = float(i) / float(frames);
        s[size_t(i)] *= g;
        s[size_t(n - 1 - i)] *= g;
    }
}

} // namespace hl::synth
