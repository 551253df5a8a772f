/*
 * Plays a one-second clip frame by frame and checks a source's clock and state: position, looping,
 * pausing, seeking, activation, copying and the limits on its settings. Time moves only when a
 * test calls frames(), which updates the audio system in fixed steps, so expected positions follow
 * from frame count times pitch. The tests run twice, on the null backend and on the machine's
 * device, with the same expected values.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

// Sixty steps make a second, so 30 frames move a source at pitch 1 by 0.5 s.
constexpr float kFrame = 1.0f / 60;

// A scene with one source holding a one-second clip, on the null backend or on whatever device
// this machine has: time must run the same on both.
class AudioSourceTest : public testing::TestWithParam<bool> {
protected:
    // The parameter is the headless flag: true picks the null backend, false the real device.
    void SetUp() override {
        audio.init(GetParam());
        source = &scene.createObject("speaker").addComponent<AudioSource>();
        source->setClip(oneSecond);
    }
    void TearDown() override { scene.clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            audio.update(kFrame);
    }

    // Declared before the scene, so it is destroyed after it and outlives the sources.
    AudioSystem audio;
    Scene scene;
    // 8000 samples at 8000 Hz are exactly one second, which makes positions in seconds also
    // fractions of the clip.
    AudioClipPtr oneSecond = AudioClip::fromFloat("tone", 1, 8000, std::vector<float>(8000, 0.25f));
    AudioSource* source = nullptr;
};

} // namespace

TEST_P(AudioSourceTest, positionFollowsFrameTimeTimesPitch) {
    struct Case {
        float pitch;
        bool loop;
        int frames;
        float time;
        bool playing;
    };
    // Expected time is frames / 60 * pitch, wrapped at 1 s when looping. At pitch 2, 31 frames
    // make 1.03 s, just past the end, while 70 looped frames at pitch 3 make 3.5 s and land on
    // 0.5.
    const Case cases[] = {
        {1, false, 30, 0.5f, true}, {0.5f, false, 30, 0.25f, true},
        {2, false, 31, 0, false},                                 // ran off the end: stopped and rewound
        {1, false, 61, 0, false},   {1.5f, true, 60, 0.5f, true}, // 1.5 s into a 1 s loop
        {3, true, 70, 0.5f, true},                                // 3.5 s
        {0, false, 60, 0, true},                                  // pitch 0 holds the position
    };
    for (const Case& c : cases) {
        // Ends the previous case, which may still be looping, so that the new settings go to a
        // source at rest.
        source->stop();
        source->setPitch(c.pitch);
        source->setLoop(c.loop);
        source->play();
        frames(c.frames);
        EXPECT_NEAR(source->time(), c.time, 1e-3) << c.pitch << " " << c.loop << " " << c.frames;
        EXPECT_EQ(source->isPlaying(), c.playing) << c.pitch << " " << c.loop << " " << c.frames;
    }
}

TEST_P(AudioSourceTest, pauseHoldsThePositionUntilUnpaused) {
    source->play();
    frames(15);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    frames(120); // far past the end of the clip
    // The 120 paused frames are 2 s, so a clock that kept running would have passed the end of the
    // clip and rewound.
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);
    source->unPause();
    frames(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    source->unPause(); // not paused: nothing to do
    EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, playStopAndSeek) {
    source->play();
    frames(30);
    source->play(); // playing again restarts
    EXPECT_EQ(source->time(), 0.0f);

    source->setTime(0.75f); // seek while playing
    frames(6);
    // Six frames are 0.1 s, counted on from the 0.75 just set.
    EXPECT_NEAR(source->time(), 0.85f, 1e-4);

    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->setTime(0.4f); // set while stopped: the next play starts there
    source->play();
    frames(6);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);

    // A seek is held to 0 up to the clip's length of 1 s. It does not wrap, and the end itself is
    // a valid position.
    source->setTime(5); // beyond the clip
    EXPECT_EQ(source->time(), 1.0f);
    source->setTime(-1);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_P(AudioSourceTest, aSourceOnlyPlaysWhileItsObjectIsActive) {
    source->play();
    frames(10);
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->play(); // ignored while inactive
    EXPECT_FALSE(source->isPlaying());

    // Must be set before the object is activated, since activation is what starts the source. It
    // starts from 0, not from the 10 frames played earlier.
    source->playOnAwake = true;
    source->gameObject().setActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_P(AudioSourceTest, changingTheClipStopsAndNoClipPlaysNothing) {
    source->play();
    frames(10);
    // The new clip lasts 0.1 s and the old position is about 0.17 s, so carrying on would start
    // beyond its end.
    source->setClip(AudioClip::fromFloat("other", 1, 8000, std::vector<float>(800, 0.1f)));
    EXPECT_FALSE(source->isPlaying());
    source->setClip(nullptr);
    source->play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_P(AudioSourceTest, mutedSourcesKeepTime) {
    source->setMuted(true);
    source->play();
    frames(30);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    // Muting acts on the gain alone; the position above moved as usual.
    EXPECT_EQ(source->effectiveGain(), 0.0f);
}

TEST_P(AudioSourceTest, aTemplateCopyTakesSettingsNotPlayState) {
    source->setVolume(0.3f);
    source->setPitch(1.2f);
    source->setLoop(true);
    source->play();
    frames(10);
    // The template is playing at this moment, so the copy must leave out both the running state
    // and the position. The clip is shared: the copy holds the same pointer.
    GameObject& copy = scene.instantiate(source->gameObject());
    auto* s = copy.getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), oneSecond);
    EXPECT_FLOAT_EQ(s->volume(), 0.3f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.2f);
    EXPECT_TRUE(s->loop());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

// Volume is held to 0..1 and pitch to 0..3. A NaN pitch becomes 0, so it cannot spread into the
// position.
TEST_P(AudioSourceTest, settingsAreKeptInRange) {
    source->setVolume(2);
    EXPECT_EQ(source->volume(), 1.0f);
    source->setVolume(-1);
    EXPECT_EQ(source->volume(), 0.0f);
    source->setPitch(10);
    EXPECT_EQ(source->pitch(), 3.0f);
    source->setPitch(-1);
    EXPECT_EQ(source->pitch(), 0.0f);
    source->setPitch(NAN);
    EXPECT_EQ(source->pitch(), 0.0f);
}

TEST_P(AudioSourceTest, shuttingTheDeviceDownLeavesSourcesRunning) {
    auto& listener = scene.createObject("camera").addComponent<AudioListener>();
    EXPECT_EQ(AudioListener::current(), &listener);
    source->setLoop(true);
    source->play();
    frames(10);
    // Shut down in the middle of playback, with the source still alive and looping.
    audio.shutdown();
    EXPECT_EQ(AudioSystem::current(), nullptr);
    source->stop(); // no device: nothing to release, no crash
    source->play();
    // Comes back headless in both variants. The stop and play above rewound the source, so only
    // the 30 frames after this count, not the 10 before.
    audio.init(true);
    frames(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
}

// Names the two runs "headless" and "device" in the test output instead of by index.
INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "headless" : "device";
                         });
