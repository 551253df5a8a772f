// Heap allocations of the assembled game at full load: a steady frame allocates nothing.
#include "bench/FullLoadRider.h"
#include "bench/HeadlessGame.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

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
