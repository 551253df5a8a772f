// The bike catalogue file: what is accepted has every bike and every level the store reads; what
// is refused says where and leaves the catalogue untouched.
#include "progression/Catalogue.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>

HL_FUZZ_TARGET(catalogue) {
    using namespace hl;
    Catalogue catalogue;
    std::string error;
    if (!parseCatalogue(fuzz::text(data, size), "catalogue.json", catalogue, error)) {
        if (error.find("catalogue.json") == std::string::npos || !catalogue.hoverBikeUpgrades.empty()) std::abort();
        return fuzz::Outcome::Refused;
    }
    if (!error.empty() || catalogue.hoverBikeUpgrades.size() != size_t(Catalogue::kBikeCount)) std::abort();
    for (const HoverBikeUpgrades& bike : catalogue.hoverBikeUpgrades)
        for (const auto* stat : {&bike.Acceleration, &bike.Speed, &bike.Brake, &bike.TurnRadius, &bike.TurnSpeed,
                                 &bike.FuelTank, &bike.Health, &bike.BulletDamage, &bike.BurstTime, &bike.HeatSink})
            if (stat->size() < size_t(Catalogue::kMinLevels)) std::abort();
    return fuzz::Outcome::Accepted;
}
