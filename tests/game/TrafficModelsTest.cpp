#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/RideTuning.h"
#include "game/TrafficModels.h"
#include "world/TrafficVehicle.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace hl {
namespace {

// The shipped tuning: at least three light and two heavy kinds, each a distinct silhouette with a
// wrecked model, repaintable emissive trim and its look-ahead child ahead of its collider.
TEST(TrafficModels, shippedKindsAreDistinctAndComplete) {
    const TrafficTuning t = loadTrafficTuning(tuningDir() / "traffic.json");
    int lights = 0, heavies = 0;
    std::set<std::pair<float, float>> shapes;
    Scene scene;
    for (const TrafficKindTuning& kind : t.kinds) {
        GameObject& go = makeTrafficVehicle(scene, kind, t.engineSound);
        TrafficVehicle* v = go.getComponent<TrafficVehicle>();
        // Stops the test here on a null pointer, since the lines below dereference it.
        ASSERT_NE(v, nullptr) << kind.name;
        lights += v->isLight();
        heavies += v->isHeavy();
        EXPECT_EQ(v->health, kind.health);
        EXPECT_EQ(v->maximumSpeed, kind.maximumSpeed);
        ASSERT_TRUE(v->modelIntact && v->modelDamaged) << kind.name;
        EXPECT_FALSE(v->modelDamaged->activeSelf());
        ASSERT_FALSE(v->_renderers.empty()) << kind.name;
        for (auto& r : v->_renderers) EXPECT_TRUE(r->emissive()) << kind.name;
        const BoxCollider* box = go.getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // The set keeps one entry for each pair of height and length, so two kinds that share both
        // make it smaller than the list of kinds and fail the last check.
        shapes.insert({box->size().y, box->size().z});
        // Half the length is the front face of a centred box: with a length of 4, the detector
        // must sit beyond z = 2.
        EXPECT_GT(v->LaserTrafficDetector->transform().localPosition().z, box->size().z / 2) << kind.name;
        EXPECT_GT(kind.frequence, 0);
    }
    EXPECT_GE(lights, 3);
    EXPECT_GE(heavies, 2);
    EXPECT_EQ(shapes.size(), t.kinds.size());
}

// The shipped road has no line a rider can sit on untouched: wherever the bike's box runs between
// the rails, the narrowest vehicle in some lane overlaps it.
TEST(TrafficModels, noLineBetweenTheRailsIsClearOfEveryLane) {
    const TrafficTuning t = loadTrafficTuning(tuningDir() / "traffic.json");
    const RoadTuning road = loadRoadTuning(tuningDir() / "road.json");
    const float bikeHalf = loadRideTuning(tuningDir() / "ride.json").bike.colliderSize.x / 2;
    Scene scene;
    float narrowest = 1e9f;
    for (const TrafficKindTuning& kind : t.kinds) {
        GameObject& go = makeTrafficVehicle(scene, kind, t.engineSound);
        narrowest = std::min(narrowest, go.getComponent<BoxCollider>()->size().x);
    }
    const float reach = road.roadWidth / 2 - bikeHalf; // the bike's centre, its box against a rail
    for (float x = -reach; x <= reach; x += 0.01f) {
        bool met = false;
        for (float lane : road.laneX) met = met || std::abs(x - lane) < narrowest / 2 + bikeHalf;
        ASSERT_TRUE(met) << "a rider at x = " << x << " is never met by traffic";
    }
}

TEST(TrafficTuning, badFieldsKeepTheirDefaults) {
    struct Case { const char* text; int rejected; size_t kinds; };
    // In the second case both values are bad, giving 2 rejections, yet the kind stays with its
    // defaults. In the third the kind without a name is dropped and HTV B remains. When kinds is
    // an object, or the text is not JSON, there is one rejection and the list is empty.
    for (Case c : {Case{R"({"kinds":[{"name":"LTV A","frequence":2}]})", 0, 1},
                   Case{R"({"kinds":[{"name":"LTV A","frequence":-1,"health":"x"}]})", 2, 1},
                   Case{R"({"kinds":[{"frequence":2},{"name":"HTV B"}]})", 1, 1},
                   Case{R"({"kinds":{}})", 1, 0}, Case{"not json", 1, 0}}) {
        TrafficTuning t;
        EXPECT_EQ(parseTrafficTuning(c.text, "traffic.json", t), c.rejected) << c.text;
        EXPECT_EQ(t.kinds.size(), c.kinds) << c.text;
        if (!t.kinds.empty()) {
            // Holds for a given frequence of 2 as well as for the value kept after -1 is refused;
            // health falls back to 100 whether it is left out or unreadable.
            EXPECT_GE(t.kinds[0].frequence, 1) << c.text;
            EXPECT_EQ(t.kinds[0].health, 100) << c.text;
        }
    }
}

} // namespace
} // namespace hl
