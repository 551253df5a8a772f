#pragma once
#include "bot/AutopilotTuning.h"
#include "bot/RoadView.h"

#include <array>
#include <utility>
#include <vector>

namespace hl {

// The careful rider's way through the mine field ahead, from the mines it can see: the rows of the
// field (mines side by side), which lanes each leaves open, and the lane through every row that
// costs the fewest hits, given how far the bike can move sideways in the road there is between
// rows at the speed it rides (or would ride, braking now). A row that needs a lane change before
// the next one is met on the side of its gap nearest the next gap, and crossed riding straight: a
// bike turned is wider than one going straight.
class MinefieldPlan {
public:
    static constexpr int kMaxLanes = 8;
    static constexpr int kMaxRows = 4;
    static constexpr int kUnreachable = 1000;

    // How the bike handles, as its rider knows it.
    struct Handling {
        float speed = 30;        // now, along the road
        float minimumSpeed = 10; // the brake's floor
        float deceleration = 15; // units a second each second under the brake
        float turnDegrees = 36;  // the heading a held steer key gives
        float easing = 3;        // how fast the bike's course follows its heading (per second)
    };

    MinefieldPlan();
    // Plans from this frame's view of the road.
    void plan(const RoadView& view, const Handling& bike, const AutopilotTuning& tuning);

    // No field planned (a hurried rider does without).
    void forget() { rows_ = 0; brake_ = holdBoost_ = steady_ = false; }
    // A field is ahead, or the bike is among its rows.
    bool active() const { return rows_ > 0; }
    // ... and its first row is near enough to ride for: the steering fine, the lean on.
    bool near() const { return rows_ > 0 && rowZ_[0] <= leanAhead_; }
    // The hits riding through lane `lane` of the first row costs at best (kUnreachable when the bike
    // can no longer get there in time); a lane change between rows that may come too late counts
    // as part of a hit.
    float hits(int lane) const;
    // The fewest hits any way through costs.
    float fewestHits() const { return fewest_; }
    // Where to meet the first row riding lane `lane`: its centre, or, with the row near, leaning
    // toward the next gap.
    float aimX(const RoadView& view, int lane) const;
    // Braking now saves a hit riding at this speed would take.
    bool brake() const { return brake_; }
    // A boost would cost a hit (no time left to change lanes between rows).
    bool holdBoost() const { return holdBoost_; }
    // The bike is beside a row with a mine close by: turning now would swing its tail into it.
    bool steady() const { return steady_; }
    // Along-road distance to the first row.
    float firstRowAhead() const { return rows_ > 0 ? rowZ_[0] : 0; }
    int rows() const { return rows_; }
    bool mined(int row, int lane) const { return mined_[size_t(row)][size_t(lane)]; }

    // How far sideways the bike gets in `distance` along the road at `speed`, from riding straight
    // with the steer held all the way (its course eases toward the heading).
    static float sideReach(float distance, float speed, const Handling& bike);

private:
    using Costs = std::array<float, kMaxLanes>;
    // Hits of the best way on through the rows from `row` on, met in `lane`, at `speed`; the lane of
    // the row after that way takes in `next`.
    void solve(float speed, const RoadView& view, const Handling& bike, const AutopilotTuning& tuning,
               Costs& first, std::array<int, kMaxLanes>& next) const;
    void findRows(const RoadView& view, const AutopilotTuning& tuning);

    std::vector<std::pair<float, float>> seen_; // ahead: (distance along the road, x) of each mine
    int rows_ = 0;
    int lanes_ = 0;
    std::array<float, kMaxRows> rowZ_{};
    std::array<std::array<bool, kMaxLanes>, kMaxRows> mined_{};
    Costs hits_{};
    std::array<int, kMaxLanes> next_{}; // the lane of the second row after each first-row lane
    float fewest_ = 0;
    bool brake_ = false;
    bool holdBoost_ = false;
    bool steady_ = false;
    float lean_ = 0;
    float leanAhead_ = 0; // leans only with the first row this near
    float bikeX_ = 0;
};

} // namespace hl
