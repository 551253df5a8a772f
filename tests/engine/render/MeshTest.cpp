/*
 * Checks the built-in shapes, the registry's refusal of bad meshes and the bounds and emission
 * state of a renderer, with no drawing involved. MeshFactory hands out handles and MeshRegistry
 * turns a handle into vertices, indices and bounds, with 0 as the handle of a refused mesh. A
 * renderer's bounds also depend on the transforms of its object and parent, so the test moves the
 * root and asks the part again.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(MeshFactory, everyShapeFitsTheUnitCubeAndFacesOutwards) {
    struct Case {
        const char* name;
        MeshHandle mesh;
        bool convex;
        glm::vec3 inside{0}; // a point strictly inside a convex shape
    };
    // The outward check needs a point strictly inside: seen from a point on a face, that face's
    // triangles would give 0 and fail. The origin serves the other convex shapes, and the wedge
    // names its own point.
    for (auto c : {Case{"box", MeshFactory::box(), true}, Case{"bevelled", MeshFactory::bevelledBox(), true},
                   Case{"cylinder", MeshFactory::cylinder(), true}, Case{"cone", MeshFactory::cone(), true},
                   Case{"sphere", MeshFactory::sphere(), true},
                   Case{"wedge", MeshFactory::wedge(), true, {0, -0.25f, -0.25f}},
                   Case{"plane", MeshFactory::plane(), false}, Case{"quad", MeshFactory::quad(), false},
                   Case{"ring", MeshFactory::ring(), false}}) {
        const MeshData* m = MeshRegistry::get(c.mesh);
        ASSERT_NE(m, nullptr) << c.name;
        Bounds b = MeshRegistry::bounds(c.mesh);
        EXPECT_LE(glm::length(b.center), 1e-5f) << c.name;
        // Only the longest side has to be 1, which lets flat shapes pass too.
        EXPECT_NEAR(std::max({b.size().x, b.size().y, b.size().z}), 1, 1e-5f) << c.name;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            auto& a = m->vertices[m->indices[i]];
            auto& p1 = m->vertices[m->indices[i + 1]];
            auto& p2 = m->vertices[m->indices[i + 2]];
            // The length of this product is twice the triangle's area, so 0 means a degenerate
            // triangle, and its direction follows the winding: (0,0,0), (1,0,0), (0,1,0) gives
            // (0,0,1).
            glm::vec3 n = glm::cross(p1.position - a.position, p2.position - a.position);
            ASSERT_GT(glm::length(n), 0) << c.name << " degenerate triangle " << i / 3;
            // Winding agrees with the stored normal, and on a convex shape points away from the centre.
            EXPECT_GT(glm::dot(n, a.normal + p1.normal + p2.normal), 0) << c.name << " triangle " << i / 3;
            if (c.convex) {
                EXPECT_GT(glm::dot(n, (a.position + p1.position + p2.position) / 3.0f - c.inside), 0)
                    << c.name << " triangle " << i / 3;
            }
        }
    }
}

TEST(MeshRegistry, rejectsMeshesThatAreNotTriangles) {
    int before = Log::errorCount();
    MeshData bad;
    bad.vertices = {{{0, 0, 0}, {0, 1, 0}, {0, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0}}};
    bad.indices = {0, 1};
    EXPECT_EQ(MeshRegistry::add("two indices", bad), 0u);
    // The count is now a multiple of three, but 5 points past the two vertices.
    bad.indices = {0, 1, 5};
    EXPECT_EQ(MeshRegistry::add("index past the end", bad), 0u);
    EXPECT_EQ(Log::errorCount(), before + 2);
    EXPECT_EQ(MeshRegistry::get(0), nullptr);
}

TEST(MeshRenderer, boundsFollowRotationScaleAndParent) {
    Scene scene;
    auto& root = scene.createObject("Vehicle");
    root.transform().setPosition({10, 0, 0});
    // The unit box is scaled to 2 x 1 x 4 and sits 1 above a root at x = 10, hence the centre (10,
    // 1, 0).
    auto& part = addMeshPart(root, "Body", MeshFactory::box(), {0, 1, 0}, {2, 1, 4}, {1, 0, 0, 1});
    Bounds b = part.bounds();
    EXPECT_NEAR(glm::distance(b.center, glm::vec3(10, 1, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(b.size(), glm::vec3(2, 1, 4)), 0, 1e-5f);
    // A quarter turn about y swaps width and length.
    root.transform().setEulerAngles({0, 90, 0});
    b = part.bounds();
    EXPECT_NEAR(glm::distance(b.size(), glm::vec3(4, 1, 2)), 0, 1e-4f);
    // At 45 degrees the box of a 2 x 4 footprint is (2 + 4) / sqrt(2) on both sides.
    root.transform().setEulerAngles({0, 45, 0});
    b = part.bounds();
    EXPECT_NEAR(b.size().x, 6 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size().z, 6 / std::sqrt(2.0f), 1e-4f);
}

TEST(MeshRenderer, emissionFollowsTheKeywordOnly) {
    Scene scene;
    auto& r = scene.createObject("Rail").addComponent<MeshRenderer>(MeshFactory::box());
    EXPECT_FALSE(r.isKeywordEnabled("_EMISSION"));
    r.setEmission({1, 0.2f, 0.5f});
    EXPECT_TRUE(r.isKeywordEnabled("_EMISSION"));
    // The emission colour set above is not reset here, so emissive() has to go by the keyword.
    r.disableKeyword("_EMISSION");
    EXPECT_FALSE(r.emissive());
    int warnings = 0;
    // The sink holds a reference to the local counter, so it must be removed before the test
    // returns.
    int sink = Log::addSink([&](LogLevel l, const std::string&) { warnings += l == LogLevel::Warning; });
    r.enableKeyword("_METALLIC");
    Log::removeSink(sink);
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(r.isKeywordEnabled("_METALLIC"));
    EXPECT_FALSE(r.emissive());
}
