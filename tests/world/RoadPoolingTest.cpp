#include "RoadFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

using namespace hl;
using namespace hl::test;

namespace {
// Sorted (pivot, end) spans of every segment; they must tile [first pivot, last end] exactly.
void expectSeamless(const RoadFixture& f, const std::vector<float>& lengths, const char* when) {
    std::vector<std::pair<float, float>> spans;
    for (size_t i = 0; i < f.pool->roads.size(); i++) {
        float z = f.pool->roads[i]->transform().position().z;
        spans.push_back({z, z + lengths[i % lengths.size()]});
    }
    std::sort(spans.begin(), spans.end());
    for (size_t i = 1; i < spans.size(); i++)
        EXPECT_NEAR(spans[i].first, spans[i - 1].second, 1e-3f) << when << ": gap or overlap at segment " << i;
}
} // namespace

TEST(RoadPooling, measuresAsphaltOnlyOrUsesTheManualLength) {
    RoadFixture measured({60, 35});
    EXPECT_FLOAT_EQ(measured.pool->roadLength[0], 60);
    EXPECT_FLOAT_EQ(measured.pool->roadLength[1], 35);

    RoadFixture manual({60, 35}, 10, false);
    EXPECT_FLOAT_EQ(manual.pool->roadLength[0], 60);
    EXPECT_FLOAT_EQ(manual.pool->roadLength[1], 60);
}

TEST(RoadPooling, aTypeWithoutAsphaltMeasuresItsFirstRenderer) {
    Scene scene;
    Engine engine{scene};
    GameObject& tmpl = scene.createObject("Bare");
    addMeshPart(tmpl, "Deck", MeshFactory::box(), {0, 0, 20}, {8, 1, 40}, glm::vec4(1)); // layer 0
    addMeshPart(tmpl, "Post", MeshFactory::box(), {0, 0, 0}, {1, 1, 90}, glm::vec4(1));
    GameObject& go = scene.createObject("Pool");
    go.setActive(false);
    auto& pool = go.addComponent<RoadPooling>();
    pool.roadObjects.push_back({&tmpl});
    go.setActive(true);
    EXPECT_FLOAT_EQ(pool.roadLength[0], 40);
}

TEST(RoadPooling, buildsTypeByTypeAndLaysAContiguousChainFromTheFirstTemplate) {
    std::vector<float> lengths{60, 40, 25};
    RoadFixture f(lengths, 4, true, {0, -0.5f, -30});
    ASSERT_EQ(f.pool->roads.size(), 12u);
    for (size_t i = 0; i < f.pool->roads.size(); i++)
        EXPECT_EQ(f.pool->roads[i]->name(), "Road " + std::to_string(i % 3)) << i;
    EXPECT_EQ(f.pool->firstRoadPos, glm::vec3(0, -0.5f, -30));
    float z = -30;
    for (size_t i = 0; i < f.pool->roads.size(); i++) {
        auto p = f.pool->roads[i]->transform().position();
        EXPECT_FLOAT_EQ(p.z, z) << i;
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, -0.5f);
        z += lengths[i % 3];
    }
    EXPECT_FLOAT_EQ(f.pool->chainLength(), 4 * 125.0f);
    EXPECT_EQ(f.pool->index, 0);
    // The templates were activated and stay where they were authored.
    for (auto* t : f.templates) EXPECT_TRUE(t->activeSelf());
    EXPECT_FLOAT_EQ(f.templates[1]->transform().position().z, -30 - 2000);
}

TEST(RoadPooling, recyclesOnlySegmentsTwoLengthsBehindTheCameraByTheChainLength) {
    RoadFixture f({60});
    ASSERT_EQ(f.pool->roads.size(), 10u);
    f.moveCamera(120); // exactly two lengths past segment 0: not yet
    f.frame();
    EXPECT_FLOAT_EQ(f.zs()[0], 0);
    f.moveCamera(120.5f);
    f.frame();
    EXPECT_FLOAT_EQ(f.zs()[0], 600); // 10 x 60: the single-type rule
    EXPECT_FLOAT_EQ(f.zs()[1], 60);
    // Every segment that moved was entirely behind the camera before it moved.
    for (float cam = 121; cam < 3000; cam += 7) {
        auto before = f.zs();
        f.moveCamera(cam);
        f.frame();
        auto after = f.zs();
        for (size_t i = 0; i < before.size(); i++)
            if (after[i] != before[i]) {
                EXPECT_GT(cam, before[i] + 120) << "moved a segment the camera had not passed";
                EXPECT_GT(after[i], cam) << "landed behind the camera";
            }
    }
}

TEST(RoadPooling, mixedLengthsStaySeamlessAndThePoolNeverGrows) {
    std::vector<float> lengths{60, 20, 45};
    RoadFixture f(lengths, 5);
    f.frame(); // the measuring copies go at the end of the first frame
    const size_t count = f.pool->roads.size();
    const size_t objects = f.scene.objectCount();
    expectSeamless(f, lengths, "after the reset");
    for (float cam = 0; cam < 20000; cam += 13) {
        f.moveCamera(cam);
        f.frame();
        // Segments behind the camera wait until they are recycled; from the camera on, the road
        // ahead must be one unbroken strip for at least half the chain.
        std::vector<std::pair<float, float>> ahead;
        for (size_t i = 0; i < count; i++) {
            float z = f.pool->roads[i]->transform().position().z;
            if (z + lengths[i % 3] > cam) ahead.push_back({z, z + lengths[i % 3]});
        }
        std::sort(ahead.begin(), ahead.end());
        ASSERT_FALSE(ahead.empty());
        ASSERT_LE(ahead.front().first, cam) << "no road under the camera at " << cam;
        float reach = ahead.front().second;
        for (auto& s : ahead) {
            if (s.first > reach + 1e-3f) break; // a gap ends the strip
            reach = std::max(reach, s.second);
        }
        ASSERT_GT(reach, cam + f.pool->chainLength() / 2) << "gap ahead of the camera at " << cam;
    }
    f.moveCamera(1e5f); // everything behind: one pass moves each segment once more
    EXPECT_EQ(f.pool->roads.size(), count);
    EXPECT_EQ(f.scene.objectCount(), objects);
}

TEST(RoadPooling, aResetAfterALongRidePutsEverySegmentBackAtTheStart) {
    std::vector<float> lengths{60, 20, 45};
    RoadFixture f(lengths, 3);
    auto fresh = f.zs();
    for (float cam = 0; cam < 5000; cam += 10) {
        f.moveCamera(cam);
        f.frame();
    }
    EXPECT_NE(f.zs(), fresh);
    f.pool->setRoadPositions();
    EXPECT_EQ(f.zs(), fresh);
    expectSeamless(f, lengths, "after a reset");
    auto range = f.pool->zRange();
    EXPECT_FLOAT_EQ(range.x, 0);
    EXPECT_FLOAT_EQ(range.y, 3 * 125.0f);
}
