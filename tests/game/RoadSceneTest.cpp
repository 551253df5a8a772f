/*
 * Builds the road and the ride together in one scene, runs a single frame, and then checks the
 * result. One test compares lanes, segment lengths, pool size and rail guards with the shipped
 * road tuning; the other gathers a render queue from a run's camera pose and bounds its batches.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "game/GameAssembly.h"
#include "game/RideTuning.h"
#include "ride/CameraScript.h"
#include "ride/Player.h"
#include "tests/support/TestSupport.h"
#include "world/RoadPooling.h"
#include "world/SkyrendProperties.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
// Members are destroyed in reverse order, so the physics world and the engine, which are both
// constructed from the scene, go before it, and the temporary folder goes last.
struct BuiltRoad {
    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    PhysicsWorld physics{scene};
    BuiltRoad() {
        Time::reset();
        Application::setPersistentDataPath(dir.path());
        Prefs::load(dir.path());
        // The hook captures this, so it is valid only while the fixture stays where it was
        // constructed.
        engine.hooks.physicsStep = [this](float dt) { physics.step(dt); };
        buildRoad(scene);
        buildRide(scene);
        engine.frame(1.0f / 60);
    }
    // Runs before any member is destroyed, so the scene's objects are cleared while the engine and
    // physics world still exist.
    ~BuiltRoad() { scene.clear(); }
};
} // namespace

TEST(RoadScene, lanesRailsAndSegmentLengthsAreAsAuthored) {
    BuiltRoad road;
    RoadTuning tuning = loadRoadTuning(tuningDir() / "road.json");
    auto lanes = SkyrendProperties::Instance()->GetLanes();
    ASSERT_GE(lanes.size(), 4u);
    // Lanes must run strictly from left to right; two at the same x fail as well.
    for (size_t i = 1; i < lanes.size(); i++) EXPECT_LT(lanes[i - 1]->position().x, lanes[i]->position().x);

    RoadPooling* pool = RoadPooling::Instance();
    ASSERT_TRUE(pool);
    ASSERT_EQ(pool->roadLength.size(), tuning.segments.size());
    for (size_t k = 0; k < tuning.segments.size(); k++)
        EXPECT_NEAR(pool->roadLength[k], tuning.segments[k].length, 1e-3f) << k;
    // Each segment kind is pooled the same number of times: 3 segments with 2 copies each would
    // give 6 roads.
    EXPECT_EQ(pool->roads.size(), tuning.segments.size() * size_t(tuning.pool.roadAmountInPool));

    std::vector<GameObject*> rails;
    road.scene.findGameObjectsWithTag("RailGuard", rails);
    // Two rails on each road. With 6 pooled roads and 3 segments that is 2 * (6 + 3) = 18.
    EXPECT_EQ(rails.size(), 2 * (pool->roads.size() + tuning.segments.size())); // copies and templates
    for (GameObject* r : rails) EXPECT_TRUE(r->getComponent<BoxCollider>()) << r->name();
}

TEST(RoadScene, aRunOnTheHighwayDrawsInFewBatches) {
    BuiltRoad road;
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    // The follow pose of a run, looking down the road.
    cam->transform().setPositionAndRotation({0, 3.2f, -5.5f}, quatFromEuler({27.5f, 0, 0}));
    RenderQueue queue;
    queue.gather(road.scene, *cam);
    EXPECT_GT(queue.instances().size(), 100u); // a lit road with a skyline, not an empty scene
    EXPECT_LE(queue.groups().size(), 100u);
    EXPECT_GT(queue.pointLights().size(), 4u);
}
