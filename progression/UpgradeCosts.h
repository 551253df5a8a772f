#pragma once
#include <vector>

namespace hl {

// Upgrade price tables, one per bike (HB1 is bike 0), indexed by the level the upgrade starts from.
// Every stat of a bike shares its table.
struct UpgradeCosts {
    std::vector<int> HB1;
    std::vector<int> HB2;
    std::vector<int> HB3;
    std::vector<int> HB4;
    std::vector<int> HB5;

    // The table of bike `id` (0 to 4), or nullptr for any other id.
    const std::vector<int>* forBike(int id) const {
        switch (id) {
        case 0:
            return &HB1;
        case 1:
            return &HB2;
        case 2:
            return &HB3;
        case 3:
            return &HB4;
        case 4:
            return &HB5;
        default:
            return nullptr;
        }
    }
};

} // namespace hl
