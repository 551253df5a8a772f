#include "bot/MinefieldPlan.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {
constexpr float kOnLane = 1.5f; // a mine this near a lane's centre closes that lane

float lane_x(const RoadView& view, int lane) { return view.laneX[size_t(lane)]; }
} // namespace

MinefieldPlan::MinefieldPlan() { seen_.reserve(64); }

float MinefieldPlan::hits(int lane) const {
    return lane >= 0 && lane < lanes_ && rows_ > 0 ? hits_[size_t(lane)] : 0;
}

float MinefieldPlan::sideReach(float distance, float speed, const Handling& bike) {
    if (distance <= 0 || speed <= 0) return 0;
    const float t = distance / speed;
    const float k = std::max(bike.easing, 0.01f);
    const float side = speed * std::sin(bike.turnDegrees * 3.14159265f / 180);
    return side * (t - (1 - std::exp(-k * t)) / k);
}

// The mines still ahead (or beside the bike), nearest first, gathered into rows: mines nearly level
// with each other are one row, and rows close behind the first are the same field.
void MinefieldPlan::findRows(const RoadView& view, const AutopilotTuning& tuning) {
    seen_.clear();
    for (const RoadView::Obstacle& o : view.obstacles) {
        if (!o.mine || seen_.size() == seen_.capacity()) continue;
        const float dz = o.position.z - view.bikePosition.z;
        if (dz < -tuning.mineReachZ) continue;
        seen_.emplace_back(dz, o.position.x);
    }
    std::sort(seen_.begin(), seen_.end());
    rows_ = 0;
    for (auto [dz, x] : seen_) {
        if (rows_ == 0 || dz - rowZ_[size_t(rows_ - 1)] > tuning.mineRowSpan) {
            if (rows_ == kMaxRows || (rows_ > 0 && dz - rowZ_[0] > tuning.mineFieldSpan)) break;
            rowZ_[size_t(rows_)] = dz;
            mined_[size_t(rows_)].fill(false);
            rows_++;
        }
        const int lane = view.nearestLane(x);
        if (std::fabs(lane_x(view, lane) - x) < kOnLane) mined_[size_t(rows_ - 1)][size_t(lane)] = true;
    }
}

// Backwards through the rows: what each lane of a row costs from there on, taking the cheapest lane
// of the next row the bike can still reach between the two. Then from the bike to the first row.
void MinefieldPlan::solve(float speed, const RoadView& view, const Handling& bike, const AutopilotTuning& tuning,
                          Costs& first, std::array<int, kMaxLanes>& next) const {
    // Beside the first row already, the bike is where it is, not somewhere in its lane.
    const bool inFirst = rowZ_[0] < tuning.mineReachZ;
    Costs onward{};
    for (int l = 0; l < lanes_; l++) onward[size_t(l)] = mined_[size_t(rows_ - 1)][size_t(l)] ? 1.0f : 0.0f;
    for (int r = rows_ - 2; r >= 0; r--) {
        const float between = rowZ_[size_t(r + 1)] - rowZ_[size_t(r)] - 2 * tuning.mineReachZ;
        const float reach = sideReach(between, speed, bike);
        const bool fromBike = r == 0 && inFirst;
        Costs here{};
        for (int l = 0; l < lanes_; l++) {
            const float fromX = fromBike ? bikeX_ : lane_x(view, l);
            const float slack = fromBike ? tuning.mineGapTolerance : 2 * tuning.mineGapTolerance;
            float best = float(kUnreachable);
            int bestLane = l;
            for (int to = 0; to < lanes_; to++) {
                const float need = std::fabs(lane_x(view, to) - fromX) - slack;
                float cost = onward[size_t(to)];
                // Out of reach by a little (the next lane): worth the try, it is a hit at worst.
                if (to != l && need > reach) {
                    if (std::abs(to - l) > 1) continue;
                    cost += tuning.mineTryCost;
                }
                // Ties keep the lane, then take the nearer one.
                if (cost < best - 0.01f || (std::fabs(cost - best) <= 0.01f && std::abs(to - l) < std::abs(bestLane - l))) {
                    best = cost;
                    bestLane = to;
                }
            }
            here[size_t(l)] = best + (mined_[size_t(r)][size_t(l)] ? 1.0f : 0.0f);
            if (r == 0) next[size_t(l)] = bestLane;
        }
        onward = here;
    }
    if (rows_ == 1)
        for (int l = 0; l < lanes_; l++) next[size_t(l)] = l;
    const int nearest = view.nearestLane(bikeX_);
    const float reach = sideReach(rowZ_[0] - tuning.mineReachZ, speed, bike);
    for (int l = 0; l < lanes_; l++) {
        const float need = std::fabs(lane_x(view, l) - bikeX_) - tuning.mineGapTolerance;
        // Out of reach by a little (the next lane): worth the try, as between rows.
        const bool there = inFirst ? l == nearest : l == nearest || need <= reach;
        const bool tryIt = !inFirst && std::abs(l - nearest) == 1;
        first[size_t(l)] = there ? onward[size_t(l)] : tryIt ? onward[size_t(l)] + tuning.mineTryCost : float(kUnreachable);
    }
}

void MinefieldPlan::plan(const RoadView& view, const Handling& bike, const AutopilotTuning& tuning) {
    lanes_ = std::min(int(view.laneX.size()), kMaxLanes);
    bikeX_ = view.bikePosition.x;
    brake_ = holdBoost_ = steady_ = false;
    rows_ = 0;
    if (lanes_ == 0) return;
    findRows(view, tuning);
    if (rows_ == 0) return;
    lean_ = tuning.mineLean;
    leanAhead_ = tuning.mineLeanSeconds * bike.speed;

    auto fewest = [this](const Costs& a) { return *std::min_element(a.begin(), a.begin() + lanes_); };
    auto solveAt = [&](float speed, Costs& first, std::array<int, kMaxLanes>& next) {
        solve(speed, view, bike, tuning, first, next);
        return fewest(first);
    };
    // The speed at the first row braking from now, or from `delay` units on (gathering speed till then).
    auto braked = [&](float delay) {
        const float d = std::max(rowZ_[0] - delay, 0.0f);
        const float v = delay > 0 ? bike.speed + tuning.mineSpeedMargin : bike.speed;
        const float v2 = v * v - 2 * bike.deceleration * d;
        return std::max(bike.minimumSpeed, v2 > 0 ? std::sqrt(v2) : 0.0f);
    };

    Costs first{}, later{};
    std::array<int, kMaxLanes> next{}, scratch{};
    // Not braking, the bike gathers speed: judged a little faster than it goes.
    fewest_ = solveAt(bike.speed + tuning.mineSpeedMargin, hits_, next_);
    // Braking helps only if it saves a hit, and only once waiting longer would not do as well.
    if (bike.speed > bike.minimumSpeed + 0.5f && rows_ > 1) {
        const float withBrake = solveAt(braked(0), first, next);
        if (withBrake < fewest_ - 0.01f) {
            const float waiting = solveAt(braked(bike.speed * tuning.mineBrakeWait), later, scratch);
            brake_ = waiting > withBrake + 0.01f;
            hits_ = first;
            next_ = next;
            fewest_ = withBrake;
        }
    }
    holdBoost_ = brake_ || (rows_ > 1 && solveAt(bike.speed + tuning.mineBoostGain, first, scratch) > fewest_ + 0.01f);

    // Beside a row with a mine near: straight on.
    for (int r = 0; r < rows_; r++) {
        if (std::fabs(rowZ_[size_t(r)]) > tuning.mineReachZ + 0.5f) continue;
        for (int l = 0; l < lanes_; l++)
            if (mined_[size_t(r)][size_t(l)] && std::fabs(lane_x(view, l) - bikeX_) < tuning.mineSteadyWidth)
                steady_ = true;
    }
}

float MinefieldPlan::aimX(const RoadView& view, int lane) const {
    if (lane < 0 || lane >= lanes_) return bikeX_;
    const float x = lane_x(view, lane);
    if (rows_ == 0 || rowZ_[0] > leanAhead_) return x;
    // Near the row: into the gap no farther than needed, or to its side nearest the next gap.
    const int to = rows_ > 1 ? next_[size_t(lane)] : lane;
    if (to == lane) return std::clamp(bikeX_, x - lean_, x + lean_);
    return x + (to > lane ? lean_ : -lean_);
}

} // namespace hl
