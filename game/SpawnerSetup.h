#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace hl {

class Scene;

// Authored pickups, hazards and spawners (assets/tuning/spawners.json). Every field has its
// default here; the file overrides what it names.

struct SpawnerTuning {
    std::string name = "Spawner";
    bool isFuel = false;
    std::vector<std::string> objects;      // template names: RepairKit, FuelTank, Diamond, Armor,
                                           // MineField, DiamondPack, DiamondTrail
    float MinimumDistanceLimit = 100, MaximumDistanceLimit = 200;
    float homeZ = 0;                       // where its objects wait; the first goes out 30 past it
    bool centreLane = false;               // places on the road's centre (objects that span lanes)
};

struct PickupTuning {
    float repairKitHealth = 35;
    int mineDamage = 25;
    int mineFieldRows = 2;       // rows of mines, one mine per lane in each row
    float mineFieldRowGap = 9;
    int diamondTrailLength = 5;  // diamonds in a lane, one behind the other
    float diamondTrailGap = 5;
    int scriptCopies = 6;        // copies of each single pickup and mine for scripted placements
    std::vector<SpawnerTuning> spawners{
        {"Fuel Spawner", true, {"FuelTank"}, 0, 0, 0, false},
        {"Diamond Spawner", false, {"Diamond", "DiamondPack", "DiamondTrail"}, 50, 120, 0, false},
        {"Repair Spawner", false, {"RepairKit"}, 220, 420, 80, false},
        {"Armor Spawner", false, {"Armor"}, 350, 650, 160, false},
        {"Mine Spawner", false, {"MineField"}, 140, 260, 40, true},
    };
};

// Loads the file over the defaults. A missing or unreadable file, or a field of the wrong type, is
// logged with the file and the field; the defaults stand for what was rejected.
PickupTuning loadPickupTuning(const std::filesystem::path& file);
// The same from JSON text; `name` is the file name the log gives. Returns how many fields were
// rejected.
int parsePickupTuning(const std::string& text, const std::string& name, PickupTuning& out);

// The pickup and hazard templates, the spawners on the road, the fuel-can arrow and the rail
// sparks on the bike, their script commands and dump sections.
void buildSpawners(Scene& scene);

} // namespace hl
