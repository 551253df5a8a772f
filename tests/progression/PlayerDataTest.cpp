/*
 * Checks the values a newly built player record starts with. The claim dates depend on the clock,
 * so the first test fixes the time before it builds a record; the other defaults are constants.
 */
#include "progression/PlayerData.h"

#include "engine/platform/Application.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Overrides the application's clock for one scope and removes the override at its end. The
// application is given the address of the member, so the object must stay in place while it is in
// use.
struct PinnedClock {
    explicit PinnedClock(LocalDateTime t) : time(t) { Application::setClockOverride(&time); }
    ~PinnedClock() { Application::setClockOverride(nullptr); }
    LocalDateTime time;
};

TEST(PlayerData, claimDatesAreTodayWithTheDayReducedByOne) {
    struct Case {
        LocalDateTime now;
        const char* expected;
    };
    // Only the day number drops by one, with no borrowing from the month: 1 March gives
    // "2021/3/0".
    for (const Case& c : {Case{{2021, 3, 14, 12, 0, 0}, "2021/3/13"}, Case{{2021, 3, 1, 0, 0, 0}, "2021/3/0"},
                          Case{{2026, 12, 23, 23, 59, 59}, "2026/12/22"}}) {
        // Must come before the record, whose constructor reads the date.
        PinnedClock clock(c.now);
        PlayerData d;
        for (const std::string* day :
             {&d.dailyReward1ClaimedDay, &d.dailyReward2ClaimedDay, &d.dailyReward3ClaimedDay,
              &d.dailyReward4ClaimedDay, &d.dailyReward5ClaimedDay}) {
            EXPECT_EQ(*day, c.expected);
            EXPECT_NE(*day, todayClaimDate());
        }
    }
}

TEST(PlayerData, defaultsGiveAFreshStart) {
    PlayerData d;
    EXPECT_EQ(d.hoverBikes, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(d.Diamonds, 500);
    EXPECT_EQ(d.levelsUnlocked, 1);
    EXPECT_EQ((std::vector<int>{d.hacktivist, d.emp, d.timeTravel, d.shield, d.missile}),
              (std::vector<int>{5, 4, 4, 4, 3}));
    EXPECT_TRUE(d.freeUpgradeOfferDecision.empty());
}

} // namespace
} // namespace hl
