#include "engine/audio/OpenALBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SpectrumAnalyzer.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace hl;

namespace {

constexpr int kRate = 44100;
// The width of one analyser bin, about 86 Hz, for blocks of 512 samples.
constexpr float kBinHz = float(kRate) / 512;

// A mono sine with amplitude 0.5, starting at phase 0.
AudioClipPtr sine_clip(float hz, int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[size_t(i)] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / kRate);
    return AudioClip::fromFloat("sine", 1, kRate, std::move(s));
}

// Sources played through OpenAL Soft into memory (the loopback device), so what the device really
// makes can be checked without a sound card.
class OpenALLoopback : public testing::Test {
protected:
    void SetUp() override {
        auto backend = OpenALBackend::openLoopback(kRate);
        // Skipping in SetUp also skips the test body, so the tests may use `device` without
        // checking it.
        if (!backend) GTEST_SKIP() << "OpenAL Soft without ALC_SOFT_loopback";
        // Taken before the move below. The audio system owns the backend from then on, and this
        // pointer only borrows it.
        device = backend.get();
        audio.init(std::move(backend));
        source = &scene.createObject("speaker").addComponent<AudioSource>();
        // Bin-centred and a whole number of cycles in the clip, so the loop is clean.
        source->setClip(sine_clip(20 * kBinHz, 512 * 20));
        source->setLoop(true);
    }
    void TearDown() override { scene.clear(); }

    // One frame of the game, then a frame's worth of the device's output, stereo interleaved.
    std::vector<float> stereoFrame() {
        // The update goes first, so that changes made since the last frame are in the samples
        // rendered next.
        audio.update(1.0f / 60);
        // 735 is 44100 / 60, one frame's worth, with two floats for each sample position.
        std::vector<float> stereo(size_t(2 * 735));
        device->renderSamples(stereo.data(), 735);
        return stereo;
    }
    // The same, left channel only.
    std::vector<float> frame() {
        auto stereo = stereoFrame();
        std::vector<float> left(stereo.size() / 2);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = stereo[2 * i];
        return left;
    }
    // Root mean square of the left channel over a newly rendered frame, so two calls in a row
    // measure different stretches of sound.
    float rms() {
        auto s = frame();
        double sum = 0;
        for (float v : s)
            sum += double(v) * v;
        return float(std::sqrt(sum / double(s.size())));
    }
    int loudestBin() {
        auto s = frame();
        SpectrumAnalyzer a;
        std::vector<float> bins(256);
        // Analyses the last 512 of the 735 samples, which leaves out the start of the frame, where
        // a ramp may still be running.
        a.analyse(s.data() + s.size() - 512, bins.data());
        return int(std::max_element(bins.begin(), bins.end()) - bins.begin());
    }

    AudioSystem audio;
    Scene scene;
    OpenALBackend* device = nullptr;
    AudioSource* source = nullptr;
};

} // namespace

TEST_F(OpenALLoopback, playsWhatTheSourceSaysAtItsPitch) {
    // Nothing plays yet, so the output must be exactly zero.
    EXPECT_EQ(rms(), 0.0f);
    source->play();
    frame();
    EXPECT_GT(rms(), 0.05f);
    EXPECT_EQ(loudestBin(), 20);
    // Twice the pitch doubles the frequency and moves the peak from bin 20 to bin 40.
    source->setPitch(2);
    frame();
    EXPECT_EQ(loudestBin(), 40);
}

TEST_F(OpenALLoopback, volumeMutePauseAndStopReachTheDevice) {
    source->play();
    frame();
    // The reference level that the checks below scale from.
    float full = rms();
    source->setVolume(0.5f);
    frame();
    EXPECT_NEAR(rms(), full * 0.5f, full * 0.05f);
    // Back to full volume, since the pairs below compare with `full` after each `off`.
    source->setVolume(1);

    // A way to silence the source and the call that undoes it. For "stop" the undo is a new play.
    struct Silencer {
        const char* what;
        std::function<void()> on, off;
    };
    const Silencer silencers[] = {
        {"source mute", [&] { source->setMuted(true); }, [&] { source->setMuted(false); }},
        {"master mute", [&] { audio.setMuted(true); }, [&] { audio.setMuted(false); }},
        {"pause", [&] { source->pause(); }, [&] { source->unPause(); }},
        {"stop", [&] { source->stop(); }, [&] { source->play(); }},
    };
    for (const Silencer& s : silencers) {
        s.on();
        frame(); // let the device's gain ramp settle
        EXPECT_LT(rms(), full * 0.01f) << s.what;
        s.off();
        frame();
        EXPECT_NEAR(rms(), full, full * 0.05f) << s.what;
    }
}

TEST_F(OpenALLoopback, aOneShotFallsSilentAtItsEnd) {
    source->setLoop(false);
    // 4410 samples last six frames. The rms() after play() uses the first, and the ten that follow
    // run well past the end.
    source->setClip(sine_clip(20 * kBinHz, kRate / 10)); // 0.1 s
    source->play();
    EXPECT_GT(rms(), 0.05f);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rms(), 0.0f);
}

TEST_F(OpenALLoopback, aSourceLeftWithoutAVoiceGetsOneWhenAnotherStops) {
    // Fill every voice with silence, then start the audible source: it waits, keeping time.
    auto quiet = AudioClip::fromFloat("quiet", 1, kRate, std::vector<float>(kRate, 0.0f));
    std::vector<AudioSource*> fillers;
    for (int i = 0; i < device->voiceCount(); ++i) {
        auto* s = &scene.createObject("filler").addComponent<AudioSource>();
        s->setClip(quiet);
        s->setLoop(true);
        s->play();
        fillers.push_back(s);
    }
    frame(); // the fillers take their voices with the frame
    source->play();
    EXPECT_EQ(rms(), 0.0f);
    EXPECT_TRUE(source->isPlaying());

    fillers.front()->stop();
    frame();
    EXPECT_GT(rms(), 0.05f);
}

TEST_F(OpenALLoopback, aPlacedSourceIsHeardFromItsSideOfTheListener) {
    // The world is left-handed: +x is to the right of a listener looking along +z.
    scene.createObject("camera").addComponent<AudioListener>();
    // Fully spatial, so that the position decides the balance between the channels.
    source->setSpatialBlend(1);
    source->play();
    struct Case {
        glm::vec3 at;
        bool right;
    };
    for (Case c : {Case{{4, 0, 0}, true}, Case{{-4, 0, 0}, false}, Case{{3, 0, 3}, true}}) {
        source->transform().setPosition(c.at);
        frame(); // the device glides to the new place
        auto stereo = stereoFrame();
        double left = 0, right = 0;
        for (size_t i = 0; i < 735; ++i) {
            // Sums of squares, so left and right are energies.
            left += double(stereo[2 * i]) * stereo[2 * i];
            right += double(stereo[2 * i + 1]) * stereo[2 * i + 1];
        }
        // The near side must carry more than twice the energy of the other, about 1.4 times the
        // amplitude. The third place, 45 degrees to the right, must pass this as well.
        EXPECT_EQ(right > 2 * left, c.right) << c.at.x << " " << c.at.z << ": " << left << " " << right;
        EXPECT_EQ(left > 2 * right, !c.right) << c.at.x << " " << c.at.z << ": " << left << " " << right;
    }
}

// The loudest moment: four sounds near full scale at once, two placed right by the listener. What
// the device makes stays under full scale, a single quiet sound is left as it is, and once the
// loud moment is over the gain comes back.
TEST_F(OpenALLoopback, theLimiterKeepsAnyPileUpUnderFullScale) {
    scene.createObject("camera").addComponent<AudioListener>();
    source->play();
    frame();
    EXPECT_FLOAT_EQ(audio.limiterGain(), 1); // one 0.5 sine: nothing to limit
    std::vector<AudioSource*> loud;
    for (int i = 0; i < 4; ++i) {
        AudioSource* s = &scene.createObject("loud").addComponent<AudioSource>();
        std::vector<float> square(size_t(kRate / 2));
        for (size_t k = 0; k < square.size(); ++k)
            square[k] = (k / size_t(40 + 7 * i)) % 2 ? 0.95f : -0.95f;
        s->setClip(AudioClip::fromFloat("square", 1, kRate, std::move(square)));
        if (i < 2) {
            s->setSpatialBlend(1);
            s->transform().setPosition({i == 0 ? -0.5f : 0.5f, 0, 0.5f});
        }
        s->play();
        loud.push_back(s);
    }
    float peak = 0;
    for (int f = 0; f < 20; ++f)
        for (float v : stereoFrame()) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f);
    EXPECT_LE(peak, AudioSystem::kHeadroom + 0.01f);
    EXPECT_LT(audio.limiterGain(), 0.5f);
    for (AudioSource* s : loud) s->stop();
    for (int f = 0; f < 90; ++f) frame();
    EXPECT_FLOAT_EQ(audio.limiterGain(), 1);
}
