#pragma once
#include <string>

namespace hl {

// The text of each upgrade card.
struct UpgradeDescriptions {
    std::string acceleration;
    std::string speed;
    std::string brake;
    std::string handling;
    std::string fuel;
    std::string health;
    std::string armor;
    std::string bulletDamage;
    std::string burstTime;
    std::string heatSink;
};

} // namespace hl
