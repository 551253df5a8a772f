/*
 * Steps a particle system by hand and checks how many particles live, how they change with age and
 * where they are born, without drawing. Each test gets a new scene with one emitter of at most 32
 * particles that plays from the start, and run() moves its time on in steps of 1/60 second.
 * Several tests call stop() first, so that only emit() makes particles.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

struct ParticleFixture : ::testing::Test {
    Scene scene;
    // These initialisers run in declaration order: the scene must come first, then the object made
    // in it, then the component on that object.
    GameObject& go = scene.createObject("Sparks");
    ParticleSystem& ps = go.addComponent<ParticleSystem>(32);
    void run(float seconds, float dt = 1.0f / 60) {
        // The small margin keeps a sum that rounding leaves just short of the end from costing one
        // more step.
        for (float t = 0; t < seconds - 1e-6f; t += dt)
            ps.simulate(dt);
    }
};

} // namespace

TEST_F(ParticleFixture, poolNeverGrowsAndBurstsBeyondItAreDropped) {
    ps.startLifetime = 10;
    // About 1000 births in one second and no deaths for ten, so the 32 slots fill up early and
    // stay full.
    ps.emissionRate = 1000;
    EXPECT_TRUE(ps.isPlaying()); // plays on awake
    run(1);
    EXPECT_EQ(ps.particleCount(), 32);
    ps.emit(100);
    EXPECT_EQ(ps.particleCount(), 32);
    EXPECT_EQ(ps.maxParticles(), 32);
}

TEST_F(ParticleFixture, particlesDieAfterTheirLifetimeOnceStopped) {
    ps.startLifetime = 0.5f;
    ps.emissionRate = 20;
    run(1);
    // About 20 per second living half a second each.
    EXPECT_GE(ps.particleCount(), 8);
    EXPECT_LE(ps.particleCount(), 11);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    // Stopping ends births only. After 0.4 s the particles born in the last 0.1 s before the stop
    // are still alive, and after 0.55 s all have passed their 0.5 s.
    run(0.4f);
    EXPECT_GT(ps.particleCount(), 0); // the last ones are still on their way
    run(0.15f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, colourAndSizeFollowTheirCurvesOverLife) {
    ps.stop();
    ps.startLifetime = 2;
    ps.startSize = 1;
    ps.sizeOverLifetimeStart = 1;
    ps.sizeOverLifetimeEnd = 0;
    ps.startColor = {1, 1, 1, 1};
    ps.useColorOverLifetime = true;
    ps.colorOverLifetime = Gradient::between({1, 0.5f, 0, 1}, {0.2f, 0.2f, 0.2f, 0});
    ps.emit(1);
    run(1);
    ASSERT_EQ(ps.particleCount(), 1);
    const auto& p = ps.particle(0);
    // One second is half of the two second life: size is halfway from 1 to 0, and red is (1 + 0.2)
    // / 2 = 0.6. The tolerance covers the rounding of the steps.
    EXPECT_NEAR(ps.currentSize(p), 0.5f, 0.02f);
    EXPECT_NEAR(ps.currentColor(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(ps.currentColor(p).r, 0.6f, 0.02f);
}

TEST_F(ParticleFixture, localParticlesMoveWithTheEmitterWorldOnesStayBehind) {
    ps.stop();
    ps.startSpeed = 0;
    ps.shapeRadius = 0;
    ps.startLifetime = 5;
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.emit(1);
    // A second system on the same object, so one move of the emitter tests both spaces.
    auto& local = go.addComponent<ParticleSystem>(4);
    local.stop();
    local.startSpeed = 0;
    local.shapeRadius = 0;
    local.simulationSpace = ParticleSystem::SimulationSpace::Local;
    local.emit(1);
    go.transform().setPosition({0, 0, 50});
    EXPECT_NEAR(glm::length(ps.worldPosition(ps.particle(0))), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(local.worldPosition(local.particle(0)), glm::vec3(0, 0, 50)), 0, 1e-5f);
}

TEST_F(ParticleFixture, deactivatingClearsAndAnEndedEffectStops) {
    ps.loop = false;
    ps.duration = 0.5f;
    // 30 a second for 0.5 s makes about 15 particles. They live 3 s, so none dies during the 1.5 s
    // simulated here.
    ps.emissionRate = 30;
    ps.startLifetime = 3;
    run(1);
    EXPECT_FALSE(ps.isPlaying());
    int count = ps.particleCount();
    EXPECT_GT(count, 10);
    run(0.5f);
    EXPECT_EQ(ps.particleCount(), count); // no more are born after the duration
    go.setActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
}

// A shell is born on its ball's surface, a sphere anywhere inside it.
TEST_F(ParticleFixture, shellParticlesAreBornOnTheSurfaceSphereOnesInside) {
    go.transform().setPosition({3, 1, -2});
    ps.shapeRadius = 2;
    ps.startSpeed = 0;
    for (auto shape : {ParticleSystem::Shape::Shell, ParticleSystem::Shape::Sphere}) {
        ps.clear();
        ps.shape = shape;
        // No simulate() follows, so the positions measured are those at birth.
        ps.emit(32);
        float nearest = 1e9f, farthest = 0;
        for (int i = 0; i < ps.particleCount(); i++) {
            const float d = glm::length(ps.worldPosition(ps.particle(i)) - glm::vec3(3, 1, -2));
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        EXPECT_LE(farthest, 2 + 1e-4f);
        // The ball within radius 1.5 holds (1.5 / 2)^3, or 42 percent, of the volume, so among 32
        // particles spread through the ball some should lie there.
        if (shape == ParticleSystem::Shape::Shell) EXPECT_GE(nearest, 2 - 1e-4f);
        else EXPECT_LT(nearest, 1.5f);
    }
}
