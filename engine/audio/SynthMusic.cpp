// The music loop: four bars of synthwave (Am F C G) at 100 BPM: kick, snare and hats, an
// octave-bouncing bass, a slow detuned pad and a sixteenth-note arpeggio with an echo. Every note is
// written round the loop, so tails that run past the end carry on at the start and the loop has no
// seam.
#include "engine/audio/Synth.h"
#include "engine/audio/SynthClips.h"

#include <array>

namespace hl {

using namespace synth;

namespace {

constexpr int kBeat = 26460; // 100 BPM at 44.1 kHz, a whole number of frames
constexpr int kSixteenth = kBeat / 4;
constexpr int kBar = 4 * kBeat;
constexpr int kBars = 4;
constexpr int kFrames = kBars * kBar;
constexpr float kLevelMusic = 0.6f;

struct Chord {
    int bass;               // MIDI root for the bass
    std::array<int, 3> pad; // MIDI notes of the pad and arpeggio
};
constexpr std::array<Chord, kBars> kChords{{
    {33, {57, 60, 64}}, // Am
    {29, {57, 60, 65}}, // F
    {36, {55, 60, 64}}, // C
    {31, {55, 59, 62}}, // G
}};

// A buffer written round the loop.
struct LoopBus {
    std::vector<float> s = std::vector<float>(size_t(kFrames), 0.0f);
    void add(int frame, float v) { s[size_t(frame % kFrames)] += v; }
};

void render_kick(LoopBus& bus, int at) {
    Oscillator osc;
    AttackDecay amp(0.001f, 0.12f), drop(0, 0.03f);
    for (int i = 0; i < framesFor(0.35f); ++i)
        bus.add(at + i, osc.sine(45 + 75 * drop.next()) * amp.next());
}

void render_snare(LoopBus& bus, int at, Noise& rng) {
    Oscillator body;
    StateVariableFilter f;
    for (int i = 0; i < framesFor(0.3f); ++i) {
        float t = float(i) / kSampleRate;
        f.process(rng.next(), 1800, 0.8f);
        float v = (f.band + 0.3f * f.low) * envAttackDecay(t, 0.001f, 0.08f) +
                  0.5f * body.sine(190) * envAttackDecay(t, 0.001f, 0.04f);
        bus.add(at + i, v);
    }
}

void render_hat(LoopBus& bus, int at, Noise& rng) {
    LowPass lp;
    AttackDecay amp(0.0005f, 0.02f);
    for (int i = 0; i < framesFor(0.08f); ++i) {
        float x = rng.next();
        bus.add(at + i, (x - lp.process(x, 6000)) * amp.next());
    }
}

void render_bass(LoopBus& bus, int at, int length, float hz) {
    Oscillator a, b;
    LowPass f1, f2;
    AttackDecay filterEnv(0.003f, 0.12f);
    const int release = framesFor(0.02f), attack = framesFor(0.003f);
    for (int i = 0; i < length + release; ++i) {
        float gate = i < length ? 1.0f : 1.0f - float(i - length) / float(release);
        float cutoff = 180 + 1400 * filterEnv.next();
        float v = f2.process(f1.process(a.saw(hz) + 0.5f * b.square(hz * 0.5f), cutoff), cutoff);
        bus.add(at + i, v * gate * std::fmin(1.0f, float(i) / float(attack)));
    }
}

void render_pad_note(LoopBus& bus, int at, int length, float hz) {
    constexpr float kCents = 0.004f; // about 7 cents either side
    Oscillator a, b;
    a.phase = 0.3f;
    LowPass f;
    const float attack = 0.35f, release = 0.9f;
    const float hold = float(length) / kSampleRate - attack;
    const int total = length + framesFor(release);
    for (int i = 0; i < total; ++i) {
        float t = float(i) / kSampleRate;
        float env = envAttackHoldRelease(t, attack, hold, release);
        float v = f.process(a.saw(hz * (1 + kCents)) + b.saw(hz * (1 - kCents)), 1500);
        bus.add(at + i, v * env);
    }
}

void render_arp_note(LoopBus& bus, int at, float hz) {
    Oscillator osc;
    LowPass f;
    AttackDecay amp(0.002f, 0.07f);
    for (int i = 0; i < framesFor(0.25f); ++i) {
        float env = amp.next();
        bus.add(at + i, f.process(osc.square(hz, 0.3f), 1200 + 3000 * env) * env);
    }
}

// A feedback echo round the loop: y = x + feedback × y delayed, solved by a few passes.
void add_echo(std::vector<float>& x, int delay, float feedback) {
    std::vector<float> y = x, next(x.size());
    for (int pass = 0; pass < 5; ++pass) {
        for (int i = 0; i < kFrames; ++i)
            next[size_t(i)] = x[size_t(i)] + feedback * y[size_t((i - delay + kFrames) % kFrames)];
        y.swap(next);
    }
    x.swap(y);
}

} // namespace

AudioClipPtr synth::makeMusic() {
    LoopBus kick, snare, hats, bass, pad, arp;
    Noise rng(0x5A7u);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[size_t(bar)];
        const int barStart = bar * kBar;
        // 1. Drums: kick on every beat, snare on two and four, hats on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            int at = barStart + beat * kBeat;
            render_kick(kick, at);
            if (beat % 2 == 1) render_snare(snare, at, rng);
            render_hat(hats, at + kBeat / 2, rng);
        }
        // 2. Bass: eighth notes bouncing between the root and its octave.
        for (int eighth = 0; eighth < 8; ++eighth)
            render_bass(bass, barStart + eighth * 2 * kSixteenth, int(2 * kSixteenth * 0.8f),
                        noteHz(chord.bass + (eighth % 2) * 12));
        // 3. Pad: the chord held for the bar, released into the next.
        for (int note : chord.pad)
            render_pad_note(pad, barStart, kBar, noteHz(note));
        // 4. Arpeggio: up through the chord an octave higher, then its top octave.
        const std::array<int, 4> tones{chord.pad[0] + 12, chord.pad[1] + 12, chord.pad[2] + 12,
                                       chord.pad[0] + 24};
        for (int step = 0; step < 16; ++step)
            render_arp_note(arp, barStart + step * kSixteenth, noteHz(tones[size_t(step % 4)]));
    }
    add_echo(arp.s, 3 * kSixteenth, 0.35f);

    // 5. The mix, with bass and pad ducking under each kick.
    std::vector<float> duck(static_cast<size_t>(kBeat));
    for (int i = 0; i < kBeat; ++i) {
        float sinceBeat = float(i) / kSampleRate;
        duck[size_t(i)] = 1 - 0.4f * std::fmin(1.0f, sinceBeat / 0.005f) * std::exp(-sinceBeat / 0.1f);
    }
    std::vector<float> s(static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        size_t k = size_t(i);
        s[k] = 0.9f * kick.s[k] + 0.35f * snare.s[k] + 0.12f * hats.s[k] +
               duck[k % kBeat] * (0.45f * bass.s[k] + 0.12f * pad.s[k]) + 0.12f * arp.s[k];
    }
    normalisePeak(s, 1.2f);
    for (float& v : s)
        v = softClip(v);
    normalisePeak(s, kLevelMusic);
    return AudioClip::fromFloat("synth/music", 1, kSampleRate, std::move(s));
}

} // namespace hl
