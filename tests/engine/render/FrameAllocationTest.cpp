/*
 * Replaces the global new and delete operators of the whole test program with versions built on
 * malloc and free, then uses them to show that a warmed-up frame makes no C++ allocation. Counting
 * happens only while a thread-local flag is set, so the other tests of the program use the same
 * operators without being counted. The test fills a scene with parts, lamps, particles and a 2D
 * quad, runs five frames to let storage grow, and measures the next ten.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts C++ allocations on the test's thread while frames are measured; the GL driver's own mallocs
// and its worker threads are not ours to count.
namespace {
// Both variables have constant initial values, so they are ready even for allocations made while
// other globals are being constructed. A new thread starts with the flag off.
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
} // namespace

// Every form of new and delete is replaced together, so memory always goes back the way it came.
namespace {
// Returns null on failure and leaves it to the caller to throw. An `align` of 0 asks for the
// default alignment.
void* counted(std::size_t n, std::size_t align) {
    if (t_counting) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, while new has to give a real
    // pointer even for size 0.
    n = n ? n : 1;
    if (align <= alignof(std::max_align_t)) return std::malloc(n);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}
// The ordinary forms of new must not return null, as their callers do not check for it.
void* counted_or_throw(std::size_t n, std::size_t align) {
    if (void* p = counted(n, align)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t n) { return counted_or_throw(n, 0); }
void* operator new[](std::size_t n) { return counted_or_throw(n, 0); }
// The nothrow forms hand the null on to the caller.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return counted_or_throw(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return counted_or_throw(n, std::size_t(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counted(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counted(n, std::size_t(a));
}
// free accepts memory from both malloc and aligned_alloc, as well as null, so the deletes need
// neither size nor alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

using namespace hl;

TEST(RenderFrame, aWarmFrameDoesNotAllocate) {
    RenderSystem gpu;
    RenderConfig config;
    config.mode = RenderConfig::Mode::Offscreen;
    config.width = 128;
    config.height = 72;
    // Without a GL context there is nothing to measure, so the test is skipped and does not fail.
    if (!gpu.init(config)) GTEST_SKIP() << "no offscreen GL context on this machine";
    Scene scene;
    scene.createObject("Camera").addComponent<Camera>();
    scene.createObject("Sun").addComponent<Light>(Light::Type::Directional);
    // The parts alternate between two meshes, every third one glows and every twentieth brings a
    // lamp, ten in all, so one frame takes in varied materials and several lights.
    for (int i = 0; i < 200; i++) {
        auto& r = scene.createObject("Part").addComponent<MeshRenderer>(i % 2 ? MeshFactory::box()
                                                                              : MeshFactory::cone());
        r.transform().setPosition({float(i % 5) - 2, -1, 3 + float(i) * 0.5f});
        if (i % 3 == 0) r.setEmission({1, 0, 1});
        if (i % 20 == 0) {
            auto& l = scene.createObject("Lamp").addComponent<Light>(Light::Type::Point);
            l.transform().setPosition(r.transform().position() + glm::vec3(0, 2, 0));
        }
    }
    auto& sparks = scene.createObject("Sparks").addComponent<ParticleSystem>(100);
    sparks.transform().setPosition({0, 0, 5});
    sparks.emissionRate = 200;
    DrawList2D ui;
    const glm::vec2 quad[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    ui.addQuad(0, quad, quad, {1, 1, 1, 0.5f}, {0, 0, 10, 10});
    auto frame = [&] {
        sparks.simulate(1.0f / 60);
        scene.objects()[5]->transform().translate({0, 0, 0.1f}); // something moves every frame
        gpu.render(scene, ui);
    };
    for (int i = 0; i < 5; i++)
        frame(); // warm: buffers and vectors reach their sizes
    g_allocations = 0;
    t_counting = true;
    for (int i = 0; i < 10; i++)
        frame();
    // The flag goes down before the checks, since the test framework may allocate on its own.
    t_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // A frame that draws nothing would pass the count too, so this shows that real work was
    // measured.
    EXPECT_GT(gpu.stats().drawCalls, 0);
}
