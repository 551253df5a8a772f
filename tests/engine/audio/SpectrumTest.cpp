/*
 * Checks the spectrum on two levels: the analyser on blocks of computed sine, and the audio
 * system's spectrum of what its sources are playing. Both rest on the same scale, where a sine
 * centred on a bin reads half its amplitude there. The second group runs headless: it plays a sine
 * for a few updates and then reads the spectrum, which has to follow clip rate, pitch, volume,
 * muting and pausing.
 */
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

// 512 samples at 44100 Hz give bins about 86 Hz wide, so bin 20 lies near 1723 Hz.
constexpr float kBinHz = 44100.0f / 512;

std::vector<float> sine(float hz, float amplitude, int rate, int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[size_t(i)] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hz * float(i) / float(rate));
    return s;
}

// Index of the largest bin, the lowest one on a tie.
int loudest(const std::vector<float>& bins) {
    return int(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

} // namespace

TEST(SpectrumAnalyzer, aSinePeaksAtItsBinWithHalfItsAmplitude) {
    SpectrumAnalyzer analyzer;
    std::vector<float> out(256);
    for (int bin : {3, 20, 100, 250}) {
        auto block = sine(float(bin) * kBinHz, 0.8f, 44100, 512);
        analyzer.analyse(block.data(), out.data());
        EXPECT_EQ(loudest(out), bin);
        // Half of the amplitude 0.8.
        EXPECT_NEAR(out[size_t(bin)], 0.4f, 0.01f) << bin;
    }
}

TEST(SpectrumAnalyzer, theWindowKeepsAnOffBinSineFromLeaking) {
    // Half-way between bins: a plain rectangular cut would spread a few percent into every bin.
    SpectrumAnalyzer analyzer;
    std::vector<float> out(256);
    // At 40.5 the sine is equally far from bins 40 and 41, so the two must read alike, and bins
    // five or more away must stay under a thousandth of them.
    auto block = sine(40.5f * kBinHz, 1.0f, 44100, 512);
    analyzer.analyse(block.data(), out.data());
    float peak = out[40];
    EXPECT_NEAR(out[41], peak, peak * 0.01f);
    for (int k : {30, 35, 46, 60, 200})
        EXPECT_LT(out[size_t(k)], peak * 1e-3f) << k;
}

// The spectrum of what the sources are playing, as the game reads it.
class OutputSpectrum : public testing::Test {
protected:
    void SetUp() override {
        audio.init(true);
        source = &scene.createObject("music").addComponent<AudioSource>();
    }
    void TearDown() override { scene.clear(); }
    std::vector<float> spectrum() {
        // Filled with -1, which no check accepts, so a call that wrote nothing would show up even
        // in the tests for silence.
        std::vector<float> out(256, -1.0f);
        audio.getSpectrumData(out.data());
        return out;
    }
    // Plays one second of sine with amplitude 0.5 and runs ten updates, a sixth of a second. Even
    // at pitch 2 that stays inside the clip.
    void playSine(float hz, int rate) {
        source->setClip(AudioClip::fromFloat("sine", 1, rate, sine(hz, 0.5f, rate, rate)));
        source->play();
        for (int i = 0; i < 10; ++i)
            audio.update(1.0f / 60);
    }

    AudioSystem audio;
    Scene scene;
    AudioSource* source = nullptr;
};

TEST_F(OutputSpectrum, peaksWhereThePlayingClipDoesAtAnyClipRateAndPitch) {
    struct Case {
        int rate;
        float pitch;
        int bin;
    };
    for (Case c : {Case{44100, 1, 30}, Case{22050, 1, 30}, Case{48000, 1, 12}, Case{44100, 2, 60},
                   Case{44100, 0.5f, 15}}) {
        source->stop();
        source->setPitch(c.pitch);
        // The clip's frequency is divided by the pitch so that the sound lands on the wanted bin.
        // For bin 60 at pitch 2 the clip holds a sine at bin 30, and playback doubles it.
        playSine(float(c.bin) * kBinHz / c.pitch, c.rate);
        auto bins = spectrum();
        EXPECT_EQ(loudest(bins), c.bin) << c.rate << " Hz at pitch " << c.pitch;
        // Half of the clip's amplitude 0.5, whatever its rate.
        EXPECT_NEAR(bins[size_t(c.bin)], 0.25f, 0.02f) << c.rate << " Hz at pitch " << c.pitch;
    }
}

TEST_F(OutputSpectrum, followsVolumeMuteMasterAndPause) {
    playSine(20 * kBinHz, 44100);
    source->setVolume(0.5f);
    // 0.25 at full volume times 0.5. No update runs in between, so the spectrum must use the
    // volume as it is at the call.
    EXPECT_NEAR(spectrum()[20], 0.125f, 0.01f);
    audio.setMasterVolume(0.5f);
    // Master volume multiplies with the source's: 0.125 * 0.5.
    EXPECT_NEAR(spectrum()[20], 0.0625f, 0.01f);

    struct Silencer {
        const char* what;
        std::function<void()> on, off;
    };
    const Silencer silencers[] = {
        {"source mute", [&] { source->setMuted(true); }, [&] { source->setMuted(false); }},
        {"master mute", [&] { audio.setMuted(true); }, [&] { audio.setMuted(false); }},
        {"pause", [&] { source->pause(); }, [&] { source->unPause(); }},
    };
    for (const Silencer& s : silencers) {
        s.on();
        auto bins = spectrum();
        // Exactly zero, with no fade: no update has run since the source was silenced.
        EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f) << s.what;
        s.off();
        // Both half volumes still apply, so the level to return to is 0.0625, just above this
        // limit.
        EXPECT_GT(spectrum()[20], 0.05f) << s.what;
    }
}

TEST_F(OutputSpectrum, isSilentWithNothingPlaying) {
    auto bins = spectrum();
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
    playSine(20 * kBinHz, 44100);
    // A stopped source must leave nothing behind of the sound it played before.
    source->stop();
    bins = spectrum();
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
}
