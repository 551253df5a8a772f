#pragma once
#include <string>
#include <vector>

namespace hl {

// One bike of the catalogue: what it costs, what it brings to a run, and its stat value at every
// upgrade level (level 0 first; an array's length is that stat's maximum level).
struct HoverBikeUpgrades {
    int ID = 0;
    std::string name;
    int cost = 0;
    float diamondMultiplier = 1;
    // Free ability uses per run, on top of the stock.
    int hacktivist = 0;
    int emp = 0;
    int timeTravel = 0;
    int shield = 0;
    int missile = 0;
    int headStart = 0; // metres, 0 for none
    std::vector<float> Acceleration;
    std::vector<float> Speed;
    std::vector<float> Deacceleration; // not read by any rule
    std::vector<float> Brake;
    std::vector<float> TurnRadius;
    std::vector<float> TurnSpeed;
    std::vector<float> FuelTank;
    std::vector<float> Health;
    std::vector<float> BulletDamage;
    std::vector<float> BurstTime;
    std::vector<float> HeatSink;
};

} // namespace hl
