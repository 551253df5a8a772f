#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hl {

class GameObject;

// A spawner of one family of road objects (pickups, diamond packs, mine fields). It owns one copy
// of each of its templates, made when it is created, and keeps exactly one of them out ahead of
// the bike: once the bike is more than `kPassedBy` units past the last one placed, the next goes
// ahead. The fuel spawner places its cans at absolute distances that grow along the run.
class SpawnManager : public Component {
public:
    static constexpr float kPassedBy = 30;    // how far the bike passes an object before the next
    static constexpr int kTopFuelLevel = 4;   // at the top fuel level the spacing stays constant

    // Authored.
    bool isFuel = false;
    std::vector<std::string> objectToSpawn;  // template names
    float MinimumDistanceLimit = 100, MaximumDistanceLimit = 200; // ahead of the bike
    std::vector<Ref<GameObject>> lanes;      // lane markers to choose from
    bool placesByItself = true;              // off: a pool that only scripted checks place from

    // Run state.
    int fuelCollectibleSpawnIteration = 0;
    int fuelCollectibleTotalSpawnDistance = 0;
    int fuelCollectiblePushDistance = 0;
    std::vector<Ref<GameObject>> objectSpawned; // one copy per template
    Ref<GameObject> lastObjectSpawned;
    bool canSpawn = false;
    float DistanceFromSpawnPoint = 0;

    // References.
    Ref<GameObject> player; // the bike, looked up by its "Player" tag when not set

    // The run's owner, handed over by game/ or looked up: spawning happens only during a run.
    Ref<RunOwner> run;
    // Off: spawners place nothing by themselves (scripted checks place what they need).
    static inline bool ownPlacements = true;

    // Makes the copies.
    void awake() override;
    void fixedUpdate() override;

    // Resets the spawner for a new run: every copy back home and hidden, the fuel spacing from 0.
    void GameplayStarted();
    // One placement step.
    void Spawn();
    // Copy `copy` to (x, the bike's y, z), enabled afresh so its placement logic runs again.
    void place(size_t copy, float x, float z);
    // The absolute z of the next fuel can.
    int calculateNextFuelSpawnPoint();
    // A time-travel jump moves the later fuel cans forward by `push`.
    void addPushToFuelCollectible(int push) { fuelCollectiblePushDistance += push; }
    // One spacing step for fuel capacity C at fuel level F, before the n-th further can.
    static int fuelSpawnStep(int C, int F, int n);

private:
    GameObject* bike();
    bool warned_ = false;
};

} // namespace hl
