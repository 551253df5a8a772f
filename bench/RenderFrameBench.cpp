/*
 * Builds a fixed stretch of night highway and times drawing it offscreen. buildHighway() fills the
 * scene, with vehicle() making both the bike and the cars and hex() turning colour constants into
 * vectors; the layout comes from constants and loop indices, so it is the same in every run. The
 * bench then draws a few untimed frames and times rendering together with the pixel read-back. It
 * never updates the scene, so whatever has to be in motion, such as the particle plume, is
 * prepared while building.
 */
#include "bench/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

using namespace hl;

namespace {
// Splits 0xRRGGBB into channels from 0 to 1 with alpha 1: 0x00E5FF becomes about (0, 0.9, 1, 1).
static glm::vec4 hex(uint32_t c) { return {((c >> 16) & 255) / 255.f, ((c >> 8) & 255) / 255.f, (c & 255) / 255.f, 1}; }

// Part positions are relative to the root, so `at` moves the whole vehicle. `accent` colours only
// the bike's glowing parts and its light; the cars pass an empty one.
static GameObject& vehicle(Scene& s, glm::vec3 at, glm::vec4 body, glm::vec3 accent, bool bike) {
    auto& root = s.createObject(bike ? "Bike" : "Car");
    root.transform().setPosition(at);
    if (bike) {
        addMeshPart(root, "Body", MeshFactory::bevelledBox(), {0, 0.5f, 0}, {0.9f, 0.45f, 2.4f}, body);
        addMeshPart(root, "Nose", MeshFactory::wedge(), {0, 0.5f, 1.6f}, {0.8f, 0.4f, 0.9f}, body);
        addMeshPart(root, "Seat", MeshFactory::bevelledBox(), {0, 0.85f, -0.3f}, {0.6f, 0.25f, 1.0f}, hex(0x1A1A24));
        // Emission may go above 1: the cyan accent times 2.5 gives about (0, 2.25, 2.5).
        addMeshPart(root, "Stripe", MeshFactory::box(), {0, 0.74f, 0.3f}, {0.2f, 0.05f, 1.8f}, body).setEmission(accent * 2.5f);
        addMeshPart(root, "Pad", MeshFactory::cylinder(), {0, 0.12f, 0}, {1.1f, 0.08f, 2.2f}, body).setEmission(accent * 1.5f);
        // Made a child of the bike's root, so the local position below keeps the light just above
        // the pad wherever the bike stands.
        auto& glow = s.createObject("PadLight", &root.transform()).addComponent<Light>(Light::Type::Point);
        glow.transform().setLocalPosition({0, 0.3f, 0});
        glow.color = accent;
        glow.intensity = 2.5f;
        glow.range = 4;
    } else {
        addMeshPart(root, "Body", MeshFactory::bevelledBox(), {0, 0.6f, 0}, {1.8f, 0.7f, 3.8f}, body);
        addMeshPart(root, "Cabin", MeshFactory::bevelledBox(), {0, 1.15f, -0.3f}, {1.5f, 0.5f, 1.9f}, body * 0.8f);
        // At z -1.92 the tail lamps sit just past the body's half length of 1.9; any further in
        // and the body would hide them.
        addMeshPart(root, "TailL", MeshFactory::box(), {-0.6f, 0.7f, -1.92f}, {0.4f, 0.12f, 0.05f}, hex(0x300000)).setEmission({3, 0.1f, 0.1f});
        addMeshPart(root, "TailR", MeshFactory::box(), {0.6f, 0.7f, -1.92f}, {0.4f, 0.12f, 0.05f}, hex(0x300000)).setEmission({3, 0.1f, 0.1f});
    }
    return root;
}


// A stretch of lit highway: 30 segments with lanes, rails and lamps, 60 towers, a bike and 14 cars.
void buildHighway(Scene& s) {
    auto& camGo = s.createObject("Camera");
    camGo.setTag("MainCamera");
    auto& cam = camGo.addComponent<Camera>();
    cam.fieldOfView = 55;
    // Behind and above the bike, which stands at the origin, and tilted 12 degrees down the road.
    camGo.transform().setPosition({0, 3.2f, -7});
    camGo.transform().setEulerAngles({12, 0, 0});
    auto& sun = s.createObject("Moon").addComponent<Light>(Light::Type::Directional);
    sun.transform().setEulerAngles({40, -30, 0});
    sun.color = {0.45f, 0.4f, 0.75f};
    sun.intensity = 0.6f;
    // Road segments, lanes, rails, posts.
    for (int seg = 0; seg < 30; seg++) {
        // Segments are 10 long and 10 apart, so they join without gaps, with centres from z 0 to
        // 290.
        float z = seg * 10.0f;
        addMeshPart(s.createObject("Seg"), "Asphalt", MeshFactory::box(), {0, -0.25f, z}, {12, 0.5f, 10}, hex(0x14121C));
        for (float x : {-2.0f, 2.0f})
            addMeshPart(s.createObject("Lane"), "Mark", MeshFactory::box(), {x, 0.01f, z}, {0.12f, 0.02f, 4}, hex(0x003040)).setEmission(glm::vec3(hex(0x00E5FF)) * 1.6f);
        // The rails stand just outside the asphalt, whose edges are at x = -6 and 6.
        for (float x : {-6.2f, 6.2f}) {
            addMeshPart(s.createObject("Rail"), "Rail", MeshFactory::box(), {x, 0.45f, z}, {0.35f, 0.9f, 10}, hex(0x201830));
            addMeshPart(s.createObject("RailTop"), "Top", MeshFactory::box(), {x, 0.95f, z}, {0.4f, 0.1f, 10}, hex(0x400820)).setEmission(glm::vec3(hex(0xFF2E88)) * 1.8f);
        }
        // Segments 0, 3, up to 27 get a pair of lamps, which makes 20 point lights besides the
        // bike's own. Changing the spacing changes the lighting load being measured.
        if (seg % 3 == 0) {
            for (float x : {-6.6f, 6.6f}) {
                addMeshPart(s.createObject("Post"), "Pole", MeshFactory::cylinder(), {x, 3, z}, {0.2f, 6, 0.2f}, hex(0x2A2438));
                // The factors pull the lamp and its light in over the road from the pole at 6.6:
                // the lamp to 5.94, the light to 5.28 and one unit lower.
                addMeshPart(s.createObject("Lamp"), "Lamp", MeshFactory::box(), {x * 0.9f, 6, z}, {1.4f, 0.15f, 0.4f}, hex(0x403020)).setEmission({2.2f, 1.6f, 0.9f});
                auto& l = s.createObject("LampLight").addComponent<Light>(Light::Type::Point);
                l.transform().setPosition({x * 0.8f, 5, z});
                l.color = {1.0f, 0.72f, 0.45f};
                l.intensity = 1.6f;
                l.range = 11;
            }
        }
    }
    // Towers with lit window strips.
    for (int i = 0; i < 60; i++) {
        // Towers alternate sides, and the products with remainders scatter them without random
        // numbers: tower 1 lands at x 67, z 23 with height 23.
        float side = i % 2 ? 1.0f : -1.0f;
        float x = side * (30 + float((i * 37) % 40));
        float z = float(i * 23 % 300);
        float h = 20 + float((i * 53) % 50);
        auto& t = s.createObject("Tower");
        // Half the height minus 20 puts every base at y = -20 whatever the height; tower 1, 23
        // high, has its top at 3.
        t.transform().setPosition({x, h * 0.5f - 20, z});
        addMeshPart(t, "Body", MeshFactory::box(), {0, 0, 0}, {8, h, 8}, hex(0x0E0A1C));
        // Up to four strips on the face towards the road, 0.05 proud of the wall. The remainder
        // test leaves some dark: tower 0 lacks strips 0 and 3, tower 1 only strip 2.
        for (int w = 0; w < 4; w++)
            if ((i + w) % 3 != 0)
                addMeshPart(t, "Win", MeshFactory::box(), {-side * 4.05f, -h * 0.3f + w * h * 0.18f, 0}, {0.05f, 0.4f, 6}, hex(0x101010)).setEmission(w % 2 ? glm::vec3(0.2f, 0.9f, 1.2f) : glm::vec3(1.2f, 0.5f, 1.0f));
    }
    vehicle(s, {0, 0.3f, 0}, hex(0x00B8D4), glm::vec3(hex(0x00E5FF)), true);
    const uint32_t cars[] = {0x5A6070, 0x6A5060, 0x50606A, 0x706050};
    // Cars cycle through x -4, 0 and 4, the middles of the lanes that the marks at -2 and 2
    // divide, from z 12 to 194.
    for (int i = 0; i < 14; i++) vehicle(s, {(i % 3 - 1) * 4.0f, 0.2f, 12 + i * 14.0f}, hex(cars[i % 4]), {}, false);
    auto& ps = s.createObject("Boost").addComponent<ParticleSystem>(200);
    ps.transform().setPosition({0, 0.6f, -1.3f});
    ps.transform().setEulerAngles({0, 180, 0});
    ps.startColor = {0.5f, 0.7f, 1.0f, 1};
    ps.emissionRate = 120;
    ps.startLifetime = 0.35f;
    ps.startSpeed = 6;
    ps.startSize = 0.35f;
    ps.sizeOverLifetimeEnd = 0.1f;
    ps.useColorOverLifetime = true;
    ps.colorOverLifetime = Gradient::between({1, 1, 1, 1}, {0.2f, 0.3f, 1, 0});
    // Half a second of simulation outlasts the 0.35 s lifetime, so the plume is at its steady
    // size, about 120 * 0.35 = 42 particles, before the first frame is drawn.
    for (int i = 0; i < 30; i++) ps.simulate(1.0f / 60);

}
} // namespace

// One frame of the highway at 1280x720 offscreen, glReadPixels included so the GPU work counts.
static void BM_RenderHighwayFrame(benchmark::State& state) {
    RenderSystem rs;
    RenderConfig cfg;
    cfg.mode = RenderConfig::Mode::Offscreen;
    if (!rs.init(cfg)) {
        state.SkipWithError("no GL context");
        return;
    }
    Scene scene;
    buildHighway(scene);
    // Stays empty, so the timing covers the 3D scene with no interface on top.
    DrawList2D ui;
    Image pixels;
    // Untimed frames take the first-use work, which would otherwise count in the time and the
    // allocations.
    for (int i = 0; i < 5; i++) rs.render(scene, ui);
    std::size_t before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        rs.render(scene, ui);
        // The read-back has to wait for the GPU to finish drawing; without it the loop would
        // mostly time the issuing of commands. `pixels` lives outside the loop so that one image
        // serves every frame.
        rs.readPixels(pixels);
        frames++;
    }
    state.counters["drawCalls"] = rs.stats().drawCalls;
    state.counters["triangles"] = double(rs.stats().triangles);
    state.counters["allocs/frame"] = double(bench::allocationCount() - before) / double(frames);
    rs.shutdown();
}
BENCHMARK(BM_RenderHighwayFrame)->Unit(benchmark::kMillisecond);
