#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ride/PlayerPickups.h"

#include <string>
#include <vector>

namespace hl {

class Collectible;
class GameObject;
class Player;

// The bike's side of the pickups, beside it on its object: what each one gives, within its cap,
// the level objectives they count down, and the arrow to the next fuel can.
class BikePickups : public Component {
public:
    // The fuel arrow shows for a can this far ahead: the HUD's arrow floats 6.5 ahead of the bike
    // and lets go of a can 10 ahead of itself, so showing it any nearer would only flicker.
    static constexpr float kIndicatorNear = 16.5f;
    static constexpr float kIndicatorFar = 500; // ...up to this far

    // The bike it fills up, handed over by game/; the Player on this object when not set.
    mutable Ref<Player> bike;
    // Authored.
    std::string fuelIndicatorTemplate = "Fuel Indicator";
    // State and references.
    Ref<Collectible> fuelCollectible;
    Ref<GameObject> fuelIndicatorGO;
    // What the pickups tell the HUD.
    PickupEvents pickupEvents;

    void awake() override;
    // Pickups are triggers; a bike that is down takes none.
    void onTriggerEnter(Collider& other) override;
    void collect(Collectible& pickup);
    bool findFuelCollectible();
    void spawnFuelIndicator();
    // Every frame of a run: the next can looked up, the arrow shown or hidden.
    void trackFuelCan() {
        findFuelCollectible();
        spawnFuelIndicator(); // also hides the arrow once the last can is gone
    }
    // Room for every pickup of the scene, so the search never grows its list during a run.
    void reserveFuelCanSearch();

private:
    Player* rider() const;
    std::vector<Collectible*> pickupsFound_; // scratch of the fuel-can search
};

} // namespace hl
