/*
 * Drives a particle effect by hand and checks that the light tied to it follows the number of live
 * particles, both in the light itself and in the motion section written as JSON.
 */
#include "ui/ParticlePointLight.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class ParticlePointLightTest : public test::MotionFixture {};

TEST_F(ParticlePointLightTest, burnsAsBrightAsTheEffectIsBusyAndGoesDarkWithIt) {
    GameObject& sparkle = scene.createObject("PickupSparkle");
    auto& ps = sparkle.addComponent<ParticleSystem>(64);
    ps.playOnAwake = false;
    ps.loop = false;
    // With no emission, looping or play on awake, the only particles are the seven emitted by
    // hand.
    ps.emissionRate = 0;
    ps.startLifetime = 0.5f;
    auto& light = scene.createObject("PickupLight", &sparkle.transform()).addComponent<Light>();
    auto& driver = sparkle.addComponent<ParticlePointLight>();
    driver.pointLight.reset(&light);
    frame();
    EXPECT_EQ(light.intensity, 0);

    ps.emit(7);
    frame();
    ASSERT_EQ(ps.particleCount(), 7);
    EXPECT_FLOAT_EQ(light.intensity, 2); // 7 sparks / 3.5
    Json section;
    writeMotionSection(scene, section);
    ASSERT_EQ(section.size(), 1u);
    EXPECT_FLOAT_EQ(section[0]["intensity"].get<float>(), 2);
    // runUntil takes a point in time, not a duration, so the current time is added. One second
    // outlasts the 0.5 second lifetime.
    runUntil(Time::unscaledTime() + 1);  // the sparks are gone
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(light.intensity, 0);
    writeMotionSection(scene, section);
    EXPECT_TRUE(section.empty()); // a dark light is left out
}

} // namespace
} // namespace hl
