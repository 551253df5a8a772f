/*
 * Keeps a road object ahead of the bike by moving ready-made copies instead of creating new ones.
 * awake makes the copies hidden, and GameplayStarted then has to run before each run, since it
 * picks the object whose passing is awaited. During the run each fixed step calls Spawn, which
 * places a copy if canSpawn is set and then measures how far the bike is past lastObjectSpawned to
 * set it again. place closes the cycle: it clears canSpawn and makes its copy the new reference.
 */
#include "world/SpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "progression/InGameData.h"

namespace hl {

GameObject* SpawnManager::bike() {
    if (!player) player.reset(scene().findWithTag("Player"));
    return player.get();
}

// One copy per template at the bike, on a random lane. They stay hidden until a run places them:
// out in the open they would sit in front of the garage.
void SpawnManager::awake() {
    GameObject* b = bike();
    const glm::vec3 at = b ? b->transform().position() : glm::vec3(0);
    objectSpawned.clear();
    objectSpawned.reserve(objectToSpawn.size());
    for (const std::string& name : objectToSpawn) {
        GameObject* copy = scene().instantiate(name);
        if (!copy) {
            Log::error("SpawnManager %s: no template named %s", gameObject().name().c_str(), name.c_str());
            objectSpawned.emplace_back(); // the copies stay in step with their templates
            continue;
        }
        float x = lanes.empty() ? at.x : 0;
        if (!lanes.empty())
            if (GameObject* lane = lanes[size_t(Random::range(0, int(lanes.size())))].get())
                x = lane->transform().position().x;
        copy->transform().setPosition({x, at.y, at.z});
        copy->setActive(false);
        objectSpawned.emplace_back(copy);
    }
    if (objectSpawned.empty() || lanes.empty())
        Log::error("SpawnManager %s: %zu copies and %zu lanes; it will place nothing", gameObject().name().c_str(),
                   objectSpawned.size(), lanes.size());
}

void SpawnManager::fixedUpdate() {
    if (!runRunning(RunOwner::find(run, scene())) || !ownPlacements || !placesByItself) return;
    Spawn();
}

void SpawnManager::GameplayStarted() {
    for (auto& ref : objectSpawned)
        if (GameObject* copy = ref.get()) {
            copy->transform().setParent(&transform(), false);
            copy->transform().setLocalPosition(glm::vec3(0));
            copy->setActive(false);
        }
    lastObjectSpawned.reset();
    // Spawn needs an object to measure from, so one of the copies, now all at the spawner's own
    // position, stands in. The first placement waits until the bike is more than 30 units past it.
    if (!objectSpawned.empty())
        lastObjectSpawned = objectSpawned[size_t(Random::range(0, int(objectSpawned.size())))];
    fuelCollectibleSpawnIteration = 0;
    fuelCollectibleTotalSpawnDistance = 0;
    fuelCollectiblePushDistance = 0;
    canSpawn = false;
}

void SpawnManager::Spawn() {
    GameObject* b = bike();
    if (!b) return;
    if (canSpawn && !objectSpawned.empty() && !lanes.empty()) {
        const size_t a = size_t(Random::range(0, int(objectSpawned.size())));
        
        GameObject* lane = lanes[size_t(Random::range(0, int(lanes.size())))].get();
        const float z = isFuel ? float(calculateNextFuelSpawnPoint())
                               : b->transform().position().z + Random::range(MinimumDistanceLimit, MaximumDistanceLimit);
        place(a, lane ? lane->transform().position().x : 0, z);
    }
    if (GameObject* last = lastObjectSpawned.get()) {
        DistanceFromSpawnPoint = b->transform().position().z - last->transform().position().z;
        // With the bike at z 500 and an object placed at 640, the distance starts at -140 and
        // passes the limit beyond 670; the next placement follows one step later.
        if (DistanceFromSpawnPoint > kPassedBy) canSpawn = true;
    }
}

void SpawnManager::place(size_t copy, float x, float z) {
    GameObject* go = copy < objectSpawned.size() ? objectSpawned[copy].get() : nullptr;
    if (!go) return;
    GameObject* b = bike();
    const float y = b ? b->transform().position().y : 0;
    go->transform().setPosition({x, y, z});
    // Switched off first because a copy drawn twice in a row may still be active, and enabling it
    // would then change nothing.
    go->setActive(false);
    go->setActive(true);
    canSpawn = false;
    lastObjectSpawned.reset(go);
}

int SpawnManager::fuelSpawnStep(int C, int F, int n) {
    // With C = 1000 and F = 1 the steps for n = 0, 1, 2 are 500, 650 and 800; at F = 4 each is
    // 200.
    int step = C - 100 * F - 400;
    if (F != kTopFuelLevel) step += 150 * n;
    return step;
}

int SpawnManager::calculateNextFuelSpawnPoint() {
    InGameData* data = InGameData::Instance();
    if (!data && !warned_) {
        Log::error("SpawnManager %s: no data store for the fuel capacity", gameObject().name().c_str());
        warned_ = true;
    }
    const int C = data ? int(data->getFuelValue(Level::current)) : 0;
    const int F = data ? data->getCurrentFuelLevel() : 0;
    const int step = fuelSpawnStep(C, F, fuelCollectibleSpawnIteration);
    fuelCollectibleSpawnIteration++;
    fuelCollectibleTotalSpawnDistance += step;
    // The push stays outside the running total, so it shifts later cans without changing their
    // spacing.
    return fuelCollectiblePushDistance + fuelCollectibleTotalSpawnDistance;
}

} // namespace hl
