/*
 * Checks the arithmetic of a run's award and the texts that show it, without a scene or menus. The
 * award tests fill a RunResult through run(), pass it to reckonRunAward() with a level reward and
 * a head start flag, and compare the parts and the total. The last test checks the formatters,
 * which write into a buffer of the caller.
 */
#include "ui/ResultsPopUps.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace hl {
namespace {

// Leaves both multipliers and the head start at their defaults; a test that needs others sets them
// on the returned result.
RunResult run(int distance, int diamonds, float time, int enemies, int traffic, float topSpeed) {
    RunResult r;
    r.distanceTravelled = distance;
    r.diamondsCollected = diamonds;
    r.timePlayed = time;
    r.enemiesKilled = enemies;
    r.trafficVehicleDestroyed = traffic;
    r.topSpeedMaintained = topSpeed;
    return r;
}

// The five parts, 120 + 22 + 60 + 15 + 12, and the 7 collected diamonds make 236.
TEST(RunAward, theWorkedRunPaysEachStatisticAndItsTotal) {
    const RunAward a = reckonRunAward(run(1234, 7, 75.4f, 2, 3, 20.5f), 0, false);
    EXPECT_EQ(a.distanceTravelledDiamonds, 120);
    EXPECT_EQ(a.timePlayedDiamonds, 22);
    EXPECT_EQ(a.enemiesKilledDiamonds, 60);
    EXPECT_EQ(a.trafficVehicleDestroyedDiamonds, 15);
    EXPECT_EQ(a.topSpeedMaintainedDiamonds, 12);
    EXPECT_EQ(a.totalDiamonds, 236);
}

TEST(RunAward, eachStatisticTruncatesAndTheMultipliersApplyToTheSum) {
    struct Case {
        const char* what;
        RunResult r;
        int levelReward;
        float ability, ad;
        int distanceDiamonds, total;
    };
    // Distance pays 10 for each full 100 m: 1299 / 100 = 12 gives 120. Truncation comes after both
    // multipliers: 101 x 1.5 x 2 = 303, while truncating in between would give 151 x 2 = 302. The
    // huge run must stop at INT_MAX instead of overflowing, though its distance part, 214748360,
    // still fits.
    const Case cases[] = {
        {"nothing ridden pays the level reward only", run(0, 0, 0, 0, 0, 0), 250, 1, 1, 0, 250},
        {"under 100 m pays no distance", run(99, 0, 0, 0, 0, 0), 0, 1, 1, 0, 0},
        {"each full 100 m pays 10", run(1299, 0, 0, 0, 0, 0), 0, 1, 1, 120, 120},
        {"both multipliers", run(1234, 7, 75.4f, 2, 3, 20.5f), 0, 1.5f, 2, 120, 708},
        {"sum 7 at 1.5 truncates 10.5", run(0, 7, 0, 0, 0, 0), 0, 1.5f, 1, 0, 10},
        {"sum 101 at 1.5 and 2", run(0, 101, 0, 0, 0, 0), 0, 1.5f, 2, 0, 303},
        {"a negative distance counts as none", run(-500, 3, 0, 0, 0, 0), 0, 1, 1, 0, 3},
        {"a huge run saturates", run(INT_MAX, INT_MAX, 1e9f, INT_MAX, INT_MAX, 1e9f), INT_MAX, 3, 2,
         INT_MAX / 100 * 10, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunResult r = c.r;
        r.abilityDiamondMultiplier = c.ability;
        r.rewardedAdDiamondMultiplier = c.ad;
        const RunAward a = reckonRunAward(r, c.levelReward, false);
        EXPECT_EQ(a.distanceTravelledDiamonds, c.distanceDiamonds);
        EXPECT_EQ(a.totalDiamonds, c.total);
    }
}

// The head start's jump is taken off only in a run that performed it, and never below 0 m.
TEST(RunAward, theHeadStartCountsOnlyTheDistanceRiddenPastIt) {
    struct Case {
        int distance;
        float headStart;
        bool performed;
        int counted;
    };
    for (auto c : {Case{700, 500, true, 400}, Case{1200, 500, true, 1200}, Case{700, 500, false, 700},
                   Case{300, 500, true, 0}, Case{300, 0, true, 300}}) {
        RunResult r = run(c.distance, 0, 0, 0, 0, 0);
        r.abilityHeadStart = c.headStart;
        const RunAward a = reckonRunAward(r, 0, c.performed);
        EXPECT_EQ(a.distanceCounted, c.counted) << c.distance << " m, head start " << c.headStart;
        EXPECT_EQ(a.distanceTravelledDiamonds, c.counted / 100 * 10);
        EXPECT_GE(a.totalDiamonds, 0);
    }
}

TEST(RunAward, timesShowMinutesAndSecondsAndMultipliersTheirLabels) {
    struct Time {
        float seconds;
        const char* text;
    };
    char buf[48];
    // 59.9996 s must carry into the minute and show 1m 0s, not 0m 60s.
    for (auto t : {Time{75.4f, "1m 15s"}, Time{3725, "2m 5s"}, Time{0, "0m 0s"}, Time{59.9996f, "1m 0s"}}) {
        formatMinutesSeconds(t.seconds, buf, sizeof buf);
        EXPECT_EQ(std::string(buf), t.text) << t.seconds;
    }
    struct Label {
        float ability, ad;
        const char* text;
    };
    // A multiplier of 1 gets no label. With both at 1 the text must be empty although buf still
    // holds the label of the case before, so formatMultipliers() has to end the string even when
    // it adds nothing.
    for (auto l : {Label{1.5f, 2, "(1.5X)(2.0X)"}, Label{1, 2, "(2.0X)"}, Label{1.5f, 1, "(1.5X)"},
                   Label{1, 1, ""}}) {
        formatMultipliers(l.ability, l.ad, buf, sizeof buf);
        EXPECT_EQ(std::string(buf), l.text) << l.ability << " " << l.ad;
    }
}

} // namespace
} // namespace hl
