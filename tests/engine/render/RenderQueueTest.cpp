/*
 * Checks what the render queue collects from a scene for a camera before anything is drawn:
 * instance groups, point lights and one directional light. gather() fills a flat list of
 * instances, and each group is a range in it, from first up to first + count, sharing mesh,
 * emission and translucency. A test therefore reaches an instance through its group. The cameras
 * keep their starting pose at the origin, looking down +z, which decides what is behind and what
 * is near.
 */
#include "engine/render/RenderQueue.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(RenderQueue, groupsByMeshAndEmissionAndSkipsWhatIsNotSeen) {
    Scene scene;
    Camera::setScreenSize(1280, 720);
    auto& cam = scene.createObject("Cam").addComponent<Camera>();
    // A road of repeated parts: 3 meshes, one of them both lit and emissive.
    const MeshHandle meshes[3] = {MeshFactory::box(), MeshFactory::cylinder(), MeshFactory::wedge()};
    for (int i = 0; i < 300; i++) {
        auto& r = scene.createObject("Part").addComponent<MeshRenderer>(meshes[i % 3]);
        r.transform().setPosition({float(i % 7) - 3, 0, 5 + float(i)});
        // Both conditions hold for every sixth part, which is 50 of the 100 boxes. The box mesh
        // thus splits into a plain and a glowing group, and three meshes give four groups.
        if (i % 3 == 0 && i % 2 == 0) r.setEmission({0, 1, 1});
    }
    // Not drawn: behind the camera, switched off, inactive, without a mesh.
    scene.createObject("Behind")
        .addComponent<MeshRenderer>(MeshFactory::box())
        .transform()
        .setPosition({0, 0, -20});
    scene.createObject("Off").addComponent<MeshRenderer>(MeshFactory::box()).setEnabled(false);
    auto& inactive = scene.createObject("Inactive");
    inactive.addComponent<MeshRenderer>(MeshFactory::box());
    inactive.setActive(false);
    scene.createObject("NoMesh").addComponent<MeshRenderer>();

    RenderQueue q;
    q.gather(scene, cam);
    EXPECT_EQ(q.groups().size(), 4u);
    size_t total = 0;
    for (auto& g : q.groups()) {
        total += g.count;
        // Walks the group's own range, so an instance sorted into the wrong group is caught even
        // when the totals are right.
        for (uint32_t i = g.first; i < g.first + g.count; i++)
            EXPECT_EQ(q.instances()[i].emission.g > 0, g.emissive);
    }
    EXPECT_EQ(total, 300u);
    EXPECT_EQ(q.instances().size(), 300u);
}

// A translucent renderer keeps its alpha and draws after every opaque group; an opaque one draws
// solid whatever alpha its colour carries.
TEST(RenderQueue, translucentGroupsComeLastWithTheirAlpha) {
    Scene scene;
    Camera::setScreenSize(1280, 720);
    auto& cam = scene.createObject("Cam").addComponent<Camera>();
    auto place = [&](MeshHandle mesh, float alpha, bool translucent, float z) {
        auto& r = scene.createObject("Part").addComponent<MeshRenderer>(mesh, glm::vec4(1, 1, 1, alpha));
        r.translucent = translucent;
        r.transform().setPosition({0, 0, z});
    };
    place(MeshFactory::box(), 0.4f, true, 5);        // the ghost, made first
    place(MeshFactory::cylinder(), 0.5f, false, 6);  // an opaque part with a stray alpha
    place(MeshFactory::wedge(), 1, false, 7);

    RenderQueue q;
    q.gather(scene, cam);
    // Stops here on a wrong count, since the lines below index groups 0 to 2.
    ASSERT_EQ(q.groups().size(), 3u);
    EXPECT_FALSE(q.groups()[0].translucent);
    EXPECT_FALSE(q.groups()[1].translucent);
    const auto& last = q.groups()[2];
    EXPECT_TRUE(last.translucent);
    EXPECT_EQ(last.mesh, MeshFactory::box());
    EXPECT_FLOAT_EQ(q.instances()[last.first].color.a, 0.4f);
    for (const auto& g : {q.groups()[0], q.groups()[1]}) EXPECT_FLOAT_EQ(q.instances()[g.first].color.a, 1.0f);
}

TEST(RenderQueue, keepsTheNearestPointLightsAndTheBrightestSun) {
    Scene scene;
    auto& cam = scene.createObject("Cam").addComponent<Camera>();
    for (int i = 0; i < 30; i++) {
        auto& l = scene.createObject("Lamp").addComponent<Light>(Light::Type::Point);
        l.range = 5;
        // The lamps run from z = 100 down to 13, so the nearest are made last and a queue that
        // kept the first ones found would fail.
        l.transform().setPosition({0, 0, float(100 - i * 3)});
    }
    auto& unlit = scene.createObject("Blob").addComponent<Light>(Light::Type::Point);
    // Sitting at the origin, this light is the nearest of all to the camera. It must be left out
    // for its mask and not take a lamp's place.
    unlit.cullingMask = 0;
    // Made before the sun, so the choice has to rest on intensity and not on order.
    auto& dim = scene.createObject("Moon").addComponent<Light>(Light::Type::Directional);
    dim.intensity = 0.2f;
    auto& sun = scene.createObject("Sun").addComponent<Light>(Light::Type::Directional);
    sun.intensity = 0.8f;
    sun.transform().setEulerAngles({90, 0, 0}); // shining straight down
    RenderQueue q;
    q.gather(scene, cam);
    ASSERT_EQ(q.pointLights().size(), size_t(Light::kMaxPointLights));
    float farthest = 0;
    for (auto& p : q.pointLights())
        farthest = std::max(farthest, std::abs(p.positionRange.z));
    // The sixteen nearest lamps are i = 14 to 29, at z = 58 down to 13, so nothing kept may be
    // farther away than 58.
    EXPECT_LE(farthest, 100 - 14 * 3 + 1e-3f);
    for (auto& p : q.pointLights())
        EXPECT_NE(glm::vec3(p.positionRange), glm::vec3(0)); // the mask-0 light is out
    // The direction points towards the light, opposite to the way it shines: a sun shining down
    // gives +y.
    EXPECT_NEAR(glm::distance(q.lightDirection(), glm::vec3(0, 1, 0)), 0, 1e-4f);
    // The colour already includes the intensity, here the sun's 0.8 and not the moon's 0.2.
    EXPECT_NEAR(q.lightColor().r, 0.8f, 1e-5f);
}
