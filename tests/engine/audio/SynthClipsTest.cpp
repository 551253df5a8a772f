#include "engine/audio/SynthClips.h"
#include "engine/audio/SpectrumAnalyzer.h"
#include "engine/core/BakeCache.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace hl;

namespace {

struct Named {
    const char* name;
    bool loops;
};
const Named kClips[] = {
    {"engineHum", true},  {"boostWhoosh", true},    {"shot", false},       {"hit", false},
    {"explosion", false}, {"pickupDiamond", false}, {"pickupFuel", false}, {"click", false},
    {"alarm", true},      {"purchase", false},      {"music", true},
};

const SynthClips& clips() { return SynthClips::shared(); }

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += double(v) * v;
    return float(std::sqrt(sum / double(s.size())));
}

// The bin with most energy in the first 512 samples.
int loudest_bin(const AudioClip& clip) {
    SpectrumAnalyzer a;
    std::vector<float> out(size_t(a.bins()));
    a.analyse(clip.samples().data(), out.data());
    return int(std::max_element(out.begin() + 1, out.end()) - out.begin());
}

} // namespace

TEST(SynthClips, everyClipIsFiniteAudibleAndBelowFullScale) {
    for (const Named& n : kClips) {
        AudioClipPtr clip = clips().find(n.name);
        ASSERT_TRUE(clip) << n.name;
        const auto& s = clip->samples();
        ASSERT_GT(s.size(), 1000u) << n.name;
        EXPECT_EQ(clip->channels(), 1) << n.name;
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << n.name;
        EXPECT_LE(clip->peak(), 1.0f) << n.name;
        EXPECT_GT(clip->peak(), 0.2f) << n.name;
        EXPECT_GT(rms(s), 0.01f) << n.name;
    }
    EXPECT_EQ(clips().find("nothing"), nullptr);
}

TEST(SynthClips, loopsJoinWithoutAStepAndOneShotsStartAndEndAtRest) {
    for (const Named& n : kClips) {
        const auto& s = clips().find(n.name)->samples();
        if (!n.loops) {
            EXPECT_LT(std::fabs(s.front()), 0.01f) << n.name;
            EXPECT_LT(std::fabs(s.back()), 0.01f) << n.name;
            continue;
        }
        // The jump from the last sample back to the first is no bigger than the steps the clip
        // makes anyway (its 99.9th percentile), so the wrap cannot click.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i)
            steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        float usual = steps[size_t(double(steps.size()) * 0.999)];
        EXPECT_LE(std::fabs(s.front() - s.back()), usual) << n.name;
    }
}

TEST(SynthClips, diamondChimesHigherThanFuel) {
    EXPECT_GT(loudest_bin(*clips().pickupDiamond), loudest_bin(*clips().pickupFuel));
}

TEST(SynthClips, engineHumIsALowDrone) {
    // Mostly below 250 Hz so that pitch 2 at top speed still sounds like an engine.
    EXPECT_LE(loudest_bin(*clips().engineHum) * 44100 / 512, 250);
}

// Boost is a whoosh the moment it starts and stays one while held: no window of the loop falls
// to a dip where a sweep restarts, and its energy sits above the low roar.
TEST(SynthClips, boostWhooshIsEvenAndBrightFromItsFirstMoment) {
    const auto& s = clips().boostWhoosh->samples();
    const size_t window = s.size() / 16;
    float quietest = 1e9f, loudest = 0;
    for (size_t w = 0; w < 16; ++w) {
        const float level = rms(std::vector<float>(s.begin() + long(w * window), s.begin() + long((w + 1) * window)));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_GT(quietest, 0.6f * loudest);
    EXPECT_GE(loudest_bin(*clips().boostWhoosh) * 44100 / 512, 300);
}

namespace {

void expect_same_clips(const SynthClips& a, const SynthClips& b, const char* when) {
    for (const Named& n : kClips) {
        AudioClipPtr x = a.find(n.name), y = b.find(n.name);
        ASSERT_TRUE(x && y) << n.name << " " << when;
        EXPECT_EQ(x->name(), y->name()) << when;
        EXPECT_EQ(x->sampleRate(), y->sampleRate()) << n.name << " " << when;
        EXPECT_TRUE(x->samples() == y->samples()) << n.name << " " << when;
    }
}

} // namespace

// Made once, then read back from the data folder's cache as the same samples; a damaged cache is
// made again rather than believed.
TEST(SynthClips, theCacheGivesBackTheSameClipsAndAHarmedOneIsMadeAgain) {
    hl::test::TempDir dir;
    BakeCache::setFolder(dir / "cache");
    const SynthClips made = SynthClips::loadOrBuild();
    const auto entry = dir / "cache" / "synth-clips.bake";
    ASSERT_TRUE(std::filesystem::exists(entry));
    expect_same_clips(made, clips(), "as made");
    expect_same_clips(SynthClips::loadOrBuild(), made, "from the cache");

    std::string bytes = hl::test::readFile(entry);
    bytes[bytes.size() / 2] ^= 0x55;
    hl::test::writeFile(entry, bytes);
    expect_same_clips(SynthClips::loadOrBuild(), made, "after damage");
    EXPECT_NE(hl::test::readFile(entry), bytes) << "the damaged entry is replaced";
    BakeCache::setFolder({});
}
