#pragma once
#include <vector>

namespace hl {

class GameObject;
class ParticleSystem;
struct PickupTuning;

// Registers the templates of the road's pickups and hazards, each built from the mesh kit in its
// own colour and shape: "RepairKit", "FuelTank", "Diamond", "Armor", "Mine", "MineField",
// "DiamondPack", "DiamondTrail", and the fuel-can arrow "Fuel Indicator".
// The mine fields and diamond packs span the lanes at `laneX`.
void registerPickupModels(const PickupTuning& t, const std::vector<float>& laneX);

// The sparks a rail throws off the bike, on the bike.
ParticleSystem& addRailSparks(GameObject& bike);

} // namespace hl
