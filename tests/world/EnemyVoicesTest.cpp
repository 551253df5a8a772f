#include "EnemyFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "services/Settings.h"
#include "tests/support/TestSupport.h"
#include "world/EnemyVoices.h"

#include <gtest/gtest.h>

namespace hl::test {
namespace {

// A 16-bit mono PCM WAV of `frames` samples at 22050 Hz.
std::string wav(int frames) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t data = uint32_t(frames) * 2;
    std::string b = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) +
                    u16(2) + u16(16) + "data" + u32(data);
    b.append(data, '\x10');
    return b;
}

void put(const TempDir& dir, const std::string& relative, const std::string& bytes) {
    std::filesystem::create_directories((dir / relative).parent_path());
    writeFile(dir / relative, bytes);
}

// English and Mandarin lines for class 1, an English one for class 3, a damaged Urdu clip, and a
// clip past a gap in the numbering.
struct VoiceFolder {
    TempDir dir;
    VoiceFolder() {
        put(dir, "en/class1-1.wav", wav(2205));
        put(dir, "en/class1-2.wav", wav(4410));
        put(dir, "cmn/class1-1.wav", wav(3300));
        put(dir, "en/class3-1.wav", wav(2205));
        put(dir, "ur/class1-1.wav", "RIFF but not a wave");
        put(dir, "ar/class1-2.wav", wav(2205));
    }
};

TEST(EnemyVoices, readsEachClassAndLanguageFromItsFolder) {
    VoiceFolder folder;
    const EnemyVoices v = EnemyVoices::load(folder.dir.path());
    struct Case { int enemyClass, language; size_t lines; } cases[] = {
        {1, 0, 2}, {1, 2, 1}, {3, 0, 1}, {2, 0, 0},
        {1, 1, 0}, // the damaged clip is left out, not a silent placeholder
        {1, 3, 0}, // numbering starts at 1: a lone second line is not read
        {0, 0, 0}, {6, 0, 0}, {1, -1, 0}, {1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.lines(c.enemyClass, c.language).size(), c.lines) << "class " << c.enemyClass << " language " << c.language;
    EXPECT_EQ(v.count(), 4);
    EXPECT_NEAR(v.lines(1, 0)[1]->length(), 0.2f, 1e-4f);
}

TEST(EnemyVoices, aMissingFolderLeavesTheSentientsSilent) {
    TempDir dir;
    EXPECT_EQ(EnemyVoices::load(dir / "none").count(), 0);
}

// A sentient ahead of the bike speaks a line of the language the settings name; a language without
// lines speaks English.
TEST(EnemyVoices, aRantSpeaksTheChosenLanguage) {
    VoiceFolder folder;
    TempDir prefs;
    Prefs::load(prefs.path());
    Settings::setSoundOn(true);
    const EnemyVoices v = EnemyVoices::load(folder.dir.path());
    EnemyFixture f;
    Enemy* e = f.manager->placeEnemy(1, {-2, 0, 30});
    ASSERT_TRUE(e);
    auto& source = e->gameObject().addComponent<AudioSource>();
    e->rantAudioSource.reset(&source);
    v.giveTo(*e);
    struct Case { int language; const char* folder; } cases[] = {{2, "cmn"}, {0, "en"}, {1, "en"}, {4, "en"}};
    for (const Case& c : cases) {
        Settings::setRantLanguage(c.language);
        e->playAnotherRant();
        f.step();
        ASSERT_TRUE(source.clip()) << "language " << c.language;
        EXPECT_EQ(std::filesystem::path(source.clip()->name()).parent_path().filename(), c.folder)
            << "language " << c.language;
        EXPECT_TRUE(source.isPlaying());
        EXPECT_TRUE(e->rantPlayed);
    }
}

// A line is chosen from the sentient's own stream: the run's shared stream goes on from where its
// seed put it, whatever was spoken.
TEST(EnemyVoices, aRantLeavesTheRunsRandomStreamAlone) {
    VoiceFolder folder;
    TempDir prefs;
    Prefs::load(prefs.path());
    const EnemyVoices v = EnemyVoices::load(folder.dir.path());
    EnemyFixture f;
    Enemy* e = f.manager->placeEnemy(1, {-2, 0, 30});
    ASSERT_TRUE(e);
    auto& source = e->gameObject().addComponent<AudioSource>();
    e->rantAudioSource.reset(&source);
    v.giveTo(*e);
    f.step();
    e->playAnotherRant();

    Random::seed(4242);
    const float expected[] = {Random::value(), Random::value(), Random::value()};
    Random::seed(4242);
    f.step(); // speaks
    ASSERT_TRUE(e->rantPlayed);
    ASSERT_TRUE(source.clip());
    EXPECT_EQ(Random::currentSeed(), 4242u);
    for (float x : expected) EXPECT_EQ(Random::value(), x);
}

// The lines the project speaks, when tools/voices has made them, are read for every class.
TEST(EnemyVoices, theSpokenLinesCoverEveryClass) {
    const auto dir = std::filesystem::path(HL_TEST_ASSET_DIR) / "sounds/voices";
    if (!std::filesystem::exists(dir / "en")) GTEST_SKIP() << "tools/voices has not spoken the lines";
    const EnemyVoices v = EnemyVoices::load(dir);
    for (int c = 1; c <= EnemyVoices::kClasses; c++) {
        EXPECT_FALSE(v.lines(c, 0).empty()) << "class " << c;
        for (const AudioClipPtr& clip : v.lines(c, 0)) {
            EXPECT_EQ(clip->channels(), 1);
            EXPECT_GT(clip->length(), 0.3f);
            EXPECT_LT(clip->length(), 5.0f);
        }
    }
}

} // namespace
} // namespace hl::test
