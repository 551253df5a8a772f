#include "bot/AutopilotTuning.h"
#include "bot/MinefieldPlan.h"
#include "bot/RoadView.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace hl;

namespace {
// Five lanes three apart, the bike in one of them at top speed, and the rows of a field ahead as
// the rider sees them: one string per row, "x" a mine, "." an open lane.
struct Road {
    RoadView view;
    AutopilotTuning tuning;
    MinefieldPlan::Handling bike; // the first bike at its first upgrade
    MinefieldPlan plan;

    Road() {
        EXPECT_TRUE(tuning.load(std::string(HL_TEST_ASSET_DIR) + "/tuning/autopilot.json"));
        view.laneX = {-6, -3, 0, 3, 6};
        bike.speed = 30;
        bike.minimumSpeed = 10;
        bike.deceleration = 15;
        bike.turnDegrees = 36;
        bike.easing = 3;
    }
    void field(float ahead, std::initializer_list<const char*> rows, float rowGap = 9) {
        float z = view.bikePosition.z + ahead;
        for (const char* row : rows) {
            for (int lane = 0; row[lane]; lane++)
                if (row[lane] == 'x') {
                    RoadView::Obstacle o;
                    o.position = {view.laneX[size_t(lane)], 0, z};
                    o.halfWidth = 1.2f;
                    o.mine = true;
                    view.obstacles.push_back(o);
                }
            z += rowGap;
        }
    }
    void riding(int lane, float speed) {
        view.bikePosition.x = view.laneX[size_t(lane)];
        bike.speed = speed;
    }
    const MinefieldPlan& planned() {
        plan.plan(view, bike, tuning);
        return plan;
    }
};
} // namespace

// The only way through needs the lane change before the first row: the first row's nearest gap
// leads into a mine of the second, whatever the speed.
TEST(MinefieldPlan, takesTheGapThatLeadsThroughBothRows) {
    Road road;
    road.riding(0, 30);
    road.field(80, {"x.x.x", "xxx.x"});
    const MinefieldPlan& p = road.planned();
    ASSERT_TRUE(p.active());
    EXPECT_EQ(p.rows(), 2);
    EXPECT_FLOAT_EQ(p.fewestHits(), 0);
    EXPECT_FLOAT_EQ(p.hits(3), 0);
    EXPECT_GE(p.hits(1), 1); // open in the first row, a mine of the second four lanes behind
    EXPECT_GE(p.hits(0), 1);
    EXPECT_FALSE(p.brake());
}

// A way that needs a lane change between the rows: leaning to the side of the first gap nearest
// the second once the row is near, and braking only when the change would come too late at this
// speed, not while there is still time to brake later.
TEST(MinefieldPlan, leansTowardTheNextGapAndBrakesWhenTheChangeNeedsIt) {
    Road road;
    road.riding(2, 30);
    road.field(150, {"xx.xx", "xxx.x"});
    EXPECT_FALSE(road.planned().brake());
    EXPECT_FLOAT_EQ(road.plan.aimX(road.view, 2), 0); // far off: the gap's centre
    road.view.obstacles.clear();
    road.field(10, {"xx.xx", "xxx.x"});
    const MinefieldPlan& p = road.planned();
    EXPECT_TRUE(p.brake());
    EXPECT_TRUE(p.holdBoost());
    EXPECT_FLOAT_EQ(p.fewestHits(), 0);
    EXPECT_GT(p.aimX(road.view, 2), 0.5f);
    EXPECT_LT(p.aimX(road.view, 2), 1.6f); // still clear of the first row's mine at 3
    // Slow already: no brake needed.
    road.riding(2, 12);
    EXPECT_FALSE(road.planned().brake());
    EXPECT_FLOAT_EQ(road.plan.fewestHits(), 0);
}

// Rows it cannot get through unhurt: every lane mined, or the gaps too far apart for the road
// between the rows. The plan says so (the hack pays there) and still takes the cheapest way.
TEST(MinefieldPlan, countsTheHitsOfAFieldWithNoWayThrough) {
    struct Case {
        const char* first;
        const char* second;
        float fewest;
    };
    for (Case c : {Case{"xxxxx", "..x..", 1}, Case{".xxxx", "xxxx.", 1}, Case{"xxxxx", "xxxxx", 2}}) {
        Road road;
        road.riding(2, 20);
        road.field(60, {c.first, c.second});
        EXPECT_FLOAT_EQ(road.planned().fewestHits(), c.fewest) << c.first << " " << c.second;
    }
}

// Beside a row with a mine a lane away it rides straight (a turned bike is wider); once the field
// is behind, there is nothing to plan.
TEST(MinefieldPlan, ridesStraightBesideAMineAndForgetsAFieldPassed) {
    Road road;
    road.riding(2, 20);
    road.view.bikePosition.x = 1.2f; // leaning toward lane 3
    road.field(1, {"xx.xx", "xxx.x"});
    EXPECT_TRUE(road.planned().steady());
    road.view.bikePosition.z += 13; // both rows passed
    EXPECT_FALSE(road.planned().active());
    EXPECT_FALSE(road.plan.steady());
}

// Sideways reach grows with the road there is and shrinks with speed: the lane change a brake buys.
TEST(MinefieldPlan, sideReachGrowsWithRoomAndShrinksWithSpeed) {
    MinefieldPlan::Handling bike;
    EXPECT_EQ(MinefieldPlan::sideReach(0, 30, bike), 0);
    EXPECT_GT(MinefieldPlan::sideReach(8, 30, bike), MinefieldPlan::sideReach(4, 30, bike));
    EXPECT_GT(MinefieldPlan::sideReach(4, 12, bike), MinefieldPlan::sideReach(4, 30, bike));
    // Never more than the heading allows.
    EXPECT_LT(MinefieldPlan::sideReach(4, 12, bike), 4 * 0.73f);
}
