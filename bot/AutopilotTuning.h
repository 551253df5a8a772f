#pragma once
#include <filesystem>

namespace hl {

// How the autopilot rides: reaction margins, what it reaches for and when an ability pays. From
// assets/tuning/autopilot.json; a value out of range is named in the log and keeps its default.
struct AutopilotTuning {
    // Lanes and traffic.
    float dangerSeconds = 2.4f;  // an obstacle reaching the bike sooner than this blocks its lane
    float crossSeconds = 0.9f;   // ... and a lane on the way there, sooner than this
    float sideMargin = 0.7f;     // added to the bike's and the obstacle's half widths
    float bikeHalfWidth = 0.6f;
    float laneStickiness = 3;    // score the lane it is in keeps over one just as good
    float laneChangeCost = 1.5f; // score each lane of a change costs
    // Steering: the lateral speed times this is how far the bike still drifts after letting go.
    float steerLead = 0.3f;
    float steerDeadband = 0.35f; // units off the lane centre it lets be
    // Speed.
    float boostClearAhead = 90;  // boosts only with the lane clear this far
    float hurryShare = 0.7f;     // a level's distance over this share of top speed's reach: boost more
    float brakeSeconds = 1.1f;   // brakes when boxed in and its lane closes sooner than this
    // Mine fields: rows of mines side by side, planned through together.
    float mineReachZ = 2.5f;       // a mine this near along the road (either way) can touch the bike
    float mineRowSpan = 2;         // mines this near each other along the road are one row
    float mineFieldSpan = 30;      // rows this far behind the first are the same field
    float mineGapTolerance = 1.3f; // how far off a gap's centre the bike still passes its row
    float mineLean = 1.3f;         // ... and how far it leans toward the next row's gap
    float mineLeanSeconds = 1.2f;  // ... from this many seconds before the first row
    float mineBrakeWait = 0.3f;    // seconds a brake that saves a hit may still wait
    float mineSpeedMargin = 3;     // the speed it may gather unbraked, when judging a lane change in time
    float mineTryCost = 0.6f;      // share of a hit a lane change by a little too late costs
    float mineBoostGain = 20;      // the speed a boost adds, for whether it would cost a hit
    float mineSteadyWidth = 2.4f;  // a mine this near sideways, beside the bike: no turning
    float mineHitCost = 100;       // score a lane loses for each hit its way through costs
    float mineCareSeconds = 3.5f;  // ... counted from this many seconds before the field, in full from half that
    float mineDeadband = 0.2f;     // the steering's deadband in a field
    float hurriedPlanHealth = 0.7f; // in a hurry it plans a field only with less than this share of health
    // Pickups, scored against the lane's safety (which scores its seconds clear times ten).
    float pickupReach = 150;
    float fuelWantedShare = 0.55f; // of the tank, below which fuel cans are worth a detour
    float fuelValue = 40;
    float repairWantedShare = 0.8f;
    float repairValue = 25;
    float armorValue = 8;
    float diamondValue = 8;
    float diamondObjectiveValue = 24; // when the level asks for diamonds
    // The gun and the abilities.
    float fireReach = 160;          // shoots a sentient nearer than this
    float heatStop = 0.12f;         // lets go of the trigger with this share of the burst left
    float heatResume = 0.6f;        // ... and fires again with this much
    float missileAboveHealth = 0.5f; // the sentient's share of health for a missile to pay
    float shieldBelowHealth = 0.6f;  // the bike's share of health under fire that asks for the shield
    float empReach = 80;             // an EMP pays with the sentient this near
    float hackBelowHealth = 0.5f;    // silencing the sentient pays when the bike is this hurt
    // Its gun aims where the bike is, not where it goes: under fire a lane held is a lane hit.
    float underFireStay = 8;         // score the lane it is in loses while the sentient's muzzle flashes
    float enemyLaneCost = 6;         // ... and the sentient's own lane, right in its line of fire
    float timeTravelDistance = 1200; // a level's distance left that a jump pays for
    float abilityEvery = 2.5f;       // seconds from one ability to the next
    float jumpEvery = 30;            // ... and after a jump
    // The reckless rider.
    float weaveSeconds = 1.3f;
    float ramReach = 70;
    // Errands (the soak): when a run is paused and resumed, and after how long it is ridden recklessly.
    float errandPauseAt = 6;
    float errandRideSeconds = 11;

    // Reads `file`; false when it could not be read or a value was refused (each is logged).
    bool load(const std::filesystem::path& file);
};

} // namespace hl
