// Heap allocations of the assembled game at full load: a steady frame allocates nothing.
#include "bench/FullLoadRider.h"
#include "bench/HeadlessGame.h"
#include "tests/support/TestSupport.h"

#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts heap allocations (operator new, and Bullet's own allocator) while `counting` is on.
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* counted(std::size_t n) {
    if (counting) allocations++;
    return std::malloc(n ? n : 1);
}
void* bullet_alloc(size_t n) { return counted(n); }
void bullet_free(void* p) { std::free(p); }
} // namespace

void* operator new(std::size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace hl;
using namespace hl::bench;

// Twenty seconds of warm-up (every pool used, each spawn of the script once), then ten seconds of
// the full load: the gun, the boost, the steering, traffic, sentients, pickups, mine fields and the
// script's spawns of a car and a mine field.
TEST(FullLoadAllocations, steadyFramesAllocateNothing) {
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    test::TempDir dir;
    {
        HeadlessGame game(dir / "data");
        FullLoadRider rider(game, true);
        ASSERT_EQ(rider.start(1200), "");
        const long before = rider.frame;
        counting = true;
        for (int i = 0; i < 600; i++) game.frame();
        counting = false;
        EXPECT_EQ(allocations.load(), 0);
        EXPECT_EQ(HeadlessGame::screen(), "Gameplay");
        EXPECT_EQ(rider.frame - before, 600); // the hands pressed through the measured frames
    }
}
