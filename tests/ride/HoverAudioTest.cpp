/*
 * Checks the engine sound of the bike in two ways: the pitch computed from speed and sideways
 * velocity, read directly without stepping, and whether the source plays as the run phase and the
 * sound setting change, which needs a step after each change.
 */
#include "RideFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "ride/HoverAudio.h"

#include <gtest/gtest.h>

using namespace hl;
using namespace hl::test;

namespace {
HoverAudio& addEngine(RideFixture& ride) {
    GameObject& go = ride.bike->gameObject();
    auto& source = go.addComponent<AudioSource>();
    source.setClip(AudioClip::placeholder("engine"));
    source.setLoop(true);
    auto& engine = go.addComponent<HoverAudio>();
    engine.tuning.SpeedToRevs = 0.1f;
    return engine;
}
} // namespace

TEST(HoverAudio, pitchFollowsSpeedClampedPlusTheSidewaysTermAndDropsWhenDestroyed) {
    RideFixture ride;
    HoverAudio& engine = addEngine(ride);
    ride.startRun();
    Player& p = ride.player();
    struct Case { float speed, sideways, pitch; };
    for (auto c : {Case{100, 0, 2}, Case{100, 4, 2.4f}, Case{10, 0, 1}, Case{0.5f, 0, 0.1f}}) {
        p.currentSpeed = c.speed;
        p.rb->setVelocity({c.sideways, 0, c.speed});
        EXPECT_NEAR(engine.pitchNow(), c.pitch, 1e-4f) << c.speed << " " << c.sideways;
    }
    p.immobilized = true;
    EXPECT_FLOAT_EQ(engine.pitchNow(), 0.1f);
}

TEST(HoverAudio, playsOnlyDuringARunWithSoundOn) {
    RideFixture ride;
    HoverAudio& engine = addEngine(ride);
    ride.startRun();
    ride.step();
    ASSERT_TRUE(engine.EngineSound);
    EXPECT_TRUE(engine.EngineSound->isPlaying());
    EXPECT_NEAR(engine.EngineSound->pitch(), engine.pitchNow(), 1e-4f);
    // The stored flag is inverted: 1 silences the engine and 0 lets it play.
    Prefs::setInt("isSound", 1);
    ride.step();
    EXPECT_FALSE(engine.EngineSound->isPlaying());
    Prefs::setInt("isSound", 0);
    ride.step();
    EXPECT_TRUE(engine.EngineSound->isPlaying());
    ride.run->setPhase(RunPhase::Halted); // paused
    ride.step();
    EXPECT_FALSE(engine.EngineSound->isPlaying());
}
