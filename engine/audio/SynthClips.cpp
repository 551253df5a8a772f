#include "engine/audio/SynthClips.h"

#include "engine/audio/Synth.h"

#include <array>
#include <numbers>

namespace hl {

using namespace synth;

namespace {

// Peak levels: effects sit under the engine and music rather than on top of them.
constexpr float kLevelEngine = 0.45f;
constexpr float kLevelBoost = 0.5f;
constexpr float kLevelShot = 0.55f;
constexpr float kLevelHit = 0.7f;
constexpr float kLevelExplosion = 0.9f;
constexpr float kLevelPickup = 0.5f;
constexpr float kLevelClick = 0.3f;
constexpr float kLevelAlarm = 0.35f;
constexpr float kLevelPurchase = 0.55f;

AudioClipPtr finish(const char* name, std::vector<float> s, float level) {
    normalisePeak(s, level);
    return AudioClip::fromFloat(std::string("synth/") + name, 1, kSampleRate, std::move(s));
}

// One cycle of a saw with its upper harmonics rolled off above `cutoffHarmonic`: a warm, already
// filtered saw that can be read at any pitch and repeats exactly.
std::vector<float> warm_saw_cycle(int harmonics, float cutoffHarmonic) {
    constexpr int kSize = 2048;
    std::vector<float> t(kSize + 1, 0.0f);
    for (int k = 1; k <= harmonics; ++k) {
        float r = float(k) / cutoffHarmonic;
        float a = 1.0f / (float(k) * std::sqrt(1 + r * r * r * r));
        for (int i = 0; i < kSize; ++i)
            t[size_t(i)] += a * std::sin(kTwoPi * float(k) * float(i) / kSize);
    }
    t[kSize] = t[0];
    return t;
}

float read_cycle(const std::vector<float>& t, double phase) {
    double p = (phase - std::floor(phase)) * double(t.size() - 1);
    size_t i = size_t(p);
    float f = float(p - double(i));
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Chime note: a bright sine with two harmonics and a bell-like decay.
void add_chime(std::vector<float>& s, float startSeconds, float hz, float decay) {
    Oscillator a, b, c;
    int start = framesFor(startSeconds);
    for (size_t i = size_t(start); i < s.size(); ++i) {
        float t = float(int(i) - start) / kSampleRate;
        float env = envAttackDecay(t, 0.003f, decay);
        s[i] += env * (a.sine(hz) + 0.35f * b.sine(2 * hz) * std::exp(-t / 0.05f) + 0.12f * c.sine(3 * hz));
    }
}

} // namespace

// Engine: two slightly detuned warm saws over a sub an octave down, with a slow throb. Every
// component makes a whole number of cycles in the loop, so it repeats without a seam.
AudioClipPtr synth::makeEngineHum() {
    constexpr double kLoopSeconds = 2.0;
    constexpr double kRoot = 55.0;    // 110 cycles per loop
    constexpr double kDetuned = 55.5; // 111: a slow beat, once per loop
    constexpr double kSub = 27.5;     // 55
    constexpr double kThrob = 6.0;    // 12
    const int n = framesFor(float(kLoopSeconds));
    const auto saw = warm_saw_cycle(60, 12);
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // The saws start mid-ramp, so the loop point is not on their steep edge.
        float v = read_cycle(saw, 0.5 + kRoot * t) + 0.8f * read_cycle(saw, 0.5 + kDetuned * t) +
                  0.9f * float(std::sin(2 * std::numbers::pi * kSub * t));
        float throb = 1 + 0.08f * float(std::sin(2 * std::numbers::pi * kThrob * t));
        s[size_t(i)] = softClip(0.6f * v * throb);
    }
    return finish("engineHum", std::move(s), kLevelEngine);
}

// Boost: two voices of noise, each through a band-pass whose centre rises two octaves and a half
// over the loop, half a loop apart and faded in and out so that one swells as the other goes: the
// whoosh keeps rising for as long as the boost is held, starts at full strength (a short boost is a
// whoosh, not a click) and never dips where a sweep restarts. A soft low roar sits under it. The
// input noise repeats with the loop and the filters run round it twice, so the second lap (the one
// kept) carries straight on into the first.
AudioClipPtr synth::makeBoostWhoosh() {
    const int n = framesFor(1.6f);
    std::vector<float> noiseA(static_cast<size_t>(n)), noiseB(static_cast<size_t>(n));
    Noise rng(0xB0057u);
    for (size_t i = 0; i < noiseA.size(); ++i) {
        noiseA[i] = rng.next();
        noiseB[i] = rng.next();
    }
    std::vector<float> s(static_cast<size_t>(n));
    StateVariableFilter sweepA, sweepB;
    LowPass roar, roar2;
    for (int lap = 0; lap < 2; ++lap) {
        for (int i = 0; i < n; ++i) {
            const float phaseA = float(i) / float(n);
            const float phaseB = std::fmod(phaseA + 0.5f, 1.0f);
            // 350 Hz up to 2.8 kHz; each voice's level is a half sine, and the two add up to an even power.
            sweepA.process(noiseA[size_t(i)], 350.0f * std::pow(8.0f, phaseA), 3.0f);
            sweepB.process(noiseB[size_t(i)], 350.0f * std::pow(8.0f, phaseB), 3.0f);
            const float a = std::sin(kPi * phaseA), b = std::sin(kPi * phaseB);
            const float bed = roar2.process(roar.process(noiseA[size_t(i)], 400), 400);
            if (lap == 1) s[size_t(i)] = 2.2f * (sweepA.band * a + sweepB.band * b) + 0.7f * bed;
        }
    }
    return finish("boostWhoosh", std::move(s), kLevelBoost);
}

// Shot: a square-and-saw zap diving from 1.8 kHz, driven into soft clipping, over a click of noise.
AudioClipPtr synth::makeShot() {
    const int n = framesFor(0.16f);
    std::vector<float> s(static_cast<size_t>(n));
    Oscillator sq, sw;
    Noise rng(0x5407u);
    LowPass tone;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        float hz = 300 + 1500 * std::exp(-t / 0.025f);
        float v = sq.square(hz, 0.35f) + 0.6f * sw.saw(hz * 0.5f);
        v = softClip(3 * v) * envAttackDecay(t, 0.001f, 0.045f);
        v += 0.4f * rng.next() * envAttackDecay(t, 0.0005f, 0.004f);
        s[size_t(i)] = tone.process(v, 7000);
    }
    fadeEdges(s, 32);
    return finish("shot", std::move(s), kLevelShot);
}

// Hit: a burst of coarse, sample-held noise (the crunch) on a short low thump.
AudioClipPtr synth::makeHit() {
    const int n = framesFor(0.25f);
    std::vector<float> s(static_cast<size_t>(n));
    Noise rng(0x417u);
    Oscillator thump;
    StateVariableFilter body;
    float held = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        if (i % 3 == 0) held = std::round(rng.next() * 6) / 6; // decimated and quantised
        body.process(held, 1600, 1.2f);
        float crunch = (body.low + body.band) * envAttackDecay(t, 0.001f, 0.05f);
        float boom = thump.sine(60 + 60 * std::exp(-t / 0.03f)) * envAttackDecay(t, 0.002f, 0.04f);
        s[size_t(i)] = softClip(1.5f * crunch + 0.8f * boom);
    }
    fadeEdges(s, 32);
    return finish("hit", std::move(s), kLevelHit);
}

// Explosion: noise through a low-pass closing from bright to dull, a crackle, and a falling sub boom.
AudioClipPtr synth::makeExplosion() {
    const int n = framesFor(1.4f);
    std::vector<float> s(static_cast<size_t>(n));
    Noise rng(0xE7B1u);
    LowPass rumble, rumble2;
    Oscillator sub;
    float held = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        float x = rng.next();
        float cutoff = 120 + 2400 * std::exp(-t / 0.2f);
        float r = rumble2.process(rumble.process(x, cutoff), cutoff) * envAttackDecay(t, 0.005f, 0.45f);
        if (i % 7 == 0) held = std::fabs(x) > 0.93f ? x : held * 0.5f; // sparse crackles
        float crackle = held * envAttackDecay(t, 0.01f, 0.25f);
        float boom = sub.sine(35 + 40 * std::exp(-t / 0.15f)) * envAttackDecay(t, 0.004f, 0.35f);
        s[size_t(i)] = softClip(2.2f * r + 0.25f * crackle + 0.9f * boom);
    }
    fadeEdges(s, 256);
    return finish("explosion", std::move(s), kLevelExplosion);
}

// Pickups: two rising notes a fifth apart; the diamond a sixth above the fuel.
AudioClipPtr synth::makePickup(bool diamond) {
    std::vector<float> s(size_t(framesFor(0.5f)), 0.0f);
    int first = diamond ? 88 : 79; // E6 -> B6, G5 -> D6
    add_chime(s, 0.0f, noteHz(first), 0.12f);
    add_chime(s, 0.075f, noteHz(first + 7), 0.18f);
    fadeEdges(s, 64);
    return finish(diamond ? "pickupDiamond" : "pickupFuel", std::move(s), kLevelPickup);
}

// Click: a soft, very short tick.
AudioClipPtr synth::makeClick() {
    const int n = framesFor(0.05f);
    std::vector<float> s(static_cast<size_t>(n));
    Oscillator hi, lo;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        s[size_t(i)] = hi.sine(1800) * envAttackDecay(t, 0.0005f, 0.006f) +
                       0.6f * lo.sine(600) * envAttackDecay(t, 0.0005f, 0.01f);
    }
    fadeEdges(s, 16);
    return finish("click", std::move(s), kLevelClick);
}

// Alarm: two soft square beeps, high then low, in a one-second loop that starts and ends in silence.
AudioClipPtr synth::makeAlarm() {
    const int n = framesFor(1.0f);
    std::vector<float> s(static_cast<size_t>(n));
    Oscillator osc;
    LowPass tone;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        float first = envAttackHoldRelease(t - 0.02f, 0.005f, 0.14f, 0.03f);
        float second = envAttackHoldRelease(t - 0.52f, 0.005f, 0.14f, 0.03f);
        float hz = t < 0.5f ? 880.0f : 660.0f;
        s[size_t(i)] = tone.process(osc.square(hz), 2500) * (first + second);
    }
    return finish("alarm", std::move(s), kLevelAlarm);
}

// Purchase: a plucked major arpeggio climbing two octaves, the last note left to ring.
AudioClipPtr synth::makePurchase() {
    constexpr std::array<int, 5> kNotes{72, 76, 79, 84, 88}; // C5 E5 G5 C6 E6
    constexpr float kStep = 0.06f;
    std::vector<float> s(size_t(framesFor(0.75f)), 0.0f);
    for (size_t k = 0; k < kNotes.size(); ++k) {
        float hz = noteHz(kNotes[k]);
        float decay = k + 1 == kNotes.size() ? 0.25f : 0.1f;
        int start = framesFor(kStep * float(k));
        Oscillator saw, sq, sparkle;
        StateVariableFilter f;
        for (size_t i = size_t(start); i < s.size(); ++i) {
            float t = float(int(i) - start) / kSampleRate;
            float env = envAttackDecay(t, 0.002f, decay);
            f.process(0.6f * saw.saw(hz) + 0.4f * sq.square(hz, 0.3f), 800 + 5000 * env, 1.0f);
            s[i] += env * (f.low + 0.2f * sparkle.sine(2 * hz));
        }
    }
    fadeEdges(s, 64);
    return finish("purchase", std::move(s), kLevelPurchase);
}

SynthClips SynthClips::build() {
    SynthClips c;
    c.engineHum = makeEngineHum();
    c.boostWhoosh = makeBoostWhoosh();
    c.shot = makeShot();
    c.hit = makeHit();
    c.explosion = makeExplosion();
    c.pickupDiamond = makePickup(true);
    c.pickupFuel = makePickup(false);
    c.click = makeClick();
    c.alarm = makeAlarm();
    c.purchase = makePurchase();
    c.music = makeMusic();
    return c;
}

const SynthClips& SynthClips::shared() {
    static const SynthClips clips = loadOrBuild();
    return clips;
}

AudioClipPtr SynthClips::find(std::string_view name) const {
    const std::pair<std::string_view, const AudioClipPtr*> table[] = {
        {"engineHum", &engineHum},
        {"boostWhoosh", &boostWhoosh},
        {"shot", &shot},
        {"hit", &hit},
        {"explosion", &explosion},
        {"pickupDiamond", &pickupDiamond},
        {"pickupFuel", &pickupFuel},
        {"click", &click},
        {"alarm", &alarm},
        {"purchase", &purchase},
        {"music", &music},
    };
    for (auto& [key, clip] : table)
        if (key == name) return *clip;
    return nullptr;
}

} // namespace hl
