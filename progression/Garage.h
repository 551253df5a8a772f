#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace hl {

// The 3D garage: the carousel of display bikes on the turntable, exactly one visible. Showing a
// bike selects it in the data store. When a ride starts it turns the disk to face the road and
// hands the visible bike to `onExitTurned`, which game/ connects to the bike's drive-off.
class Garage : public Component, public GlobalInstance<Garage, "Garage"> {
public:
    // Authored: the bike models on the disk in carousel order, the bike ID each carries (same
    // order), and the disk.
    std::vector<Ref<GameObject>> garageHoverBikes;
    std::vector<int> garageHoverBikeIds;
    Ref<GameObject> Disk;
    // Called once when the exit turn faces the road, with the bike that drives off.
    std::function<void(GameObject& bike)> onExitTurned;
    // State.
    int currentHoverBike = 0;
    bool preparingExit = false;
    float rotationStartTime = 0;


    void awake() override;
    void update() override;
    void onDestroy() override;

    // The HBID of the visible bike, the one the data store has selected.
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
    void selectInStore() const;
    void exitTurnStep();
};

} // namespace hl
