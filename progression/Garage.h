#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class ParkedVehicle;

// The 3D garage: the carousel of display bikes on the turntable, exactly one visible, and the
// single source of the selected bike ID. When a ride starts it turns the disk to face the road
// and sends the visible bike driving off.
class Garage : public Component {
public:
    // Authored: the bike models on the disk in carousel order, and the disk.
    std::vector<Ref<GameObject>> garageHoverBikes;
    Ref<GameObject> Disk;
    // Built when the garage is created: the parked-vehicle component of every bike, same order.
    std::vector<Ref<ParkedVehicle>> parkedVehicle;
    // State.
    int currentHoverBike = 0;
    bool preparingExit = false;
    float rotationStartTime = 0;

    static Garage* Instance();

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The bike ID (0 to 4) every per-bike query is about: the HBID of the visible bike.
    int getHBID() const;
    // Makes the owned bike with that ID the visible one; a bike that is not owned falls back to
    // showing carousel bike 0.
    void setHBID(int HBID);
    void OnClickNextHoverBike();
    void OnClickPreviousHoverBike();
    void setDiskToExitRotation();
    void resetHoverBikePositions();

    // Disk yaw in degrees, [0, 360).
    float diskYaw() const;

private:
    void show(int index);
    void exitTurnStep();
};

} // namespace hl
