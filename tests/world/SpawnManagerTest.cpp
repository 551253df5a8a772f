#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "progression/InGameData.h"
#include "world/SpawnManager.h"
#include "tests/support/TestSupport.h"

#include "run/RunOwner.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {
// A bike marker, four lanes and one spawner of `copies` plain boxes; the run is on.
struct SpawnerScene {
    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    GameObject* bike = nullptr;
    SpawnManager* spawner = nullptr;
    RunOwner* run = nullptr;
    InGameData* data = nullptr;

    explicit SpawnerScene(int copies = 3, bool fuel = false, float minD = 100, float maxD = 200) {
        Time::reset();
        Random::seed(7);
        Application::setPersistentDataPath(dir.path());
        run = &scene.createObject("Run").addComponent<RunOwner>();
        run->setPhase(RunPhase::Riding);
        Scene::registerPrefab("Test Box", [](Scene& s) -> GameObject& { return s.createObject("Box"); });
        bike = &scene.createObject("Bike");
        bike->setTag("Player");
        GameObject& lanes = scene.createObject("Lanes");
        GameObject& go = scene.createObject("Spawner");
        go.setActive(false);
        spawner = &go.addComponent<SpawnManager>();
        for (float x : {-6.0f, -2.0f, 2.0f, 6.0f}) {
            GameObject& lane = scene.createObject("Lane", &lanes.transform());
            lane.transform().setPosition({x, 0, 0});
            spawner->lanes.emplace_back(&lane);
        }
        spawner->objectToSpawn.assign(size_t(copies), "Test Box");
        spawner->isFuel = fuel;
        spawner->MinimumDistanceLimit = minD;
        spawner->MaximumDistanceLimit = maxD;
        go.setActive(true);
    }
    ~SpawnerScene() {
        scene.clear();
    }
    // A data store whose selected bike holds C fuel at every level, at fuel level F.
    void fuelStore(int C, int F) {
        data = &scene.createObject("InGameData").addComponent<InGameData>();
        data->hoverBikeUpgrades[0].FuelTank = {float(C), float(C), float(C), float(C), float(C)};
        data->playerData.FuelTank[0] = F;
    }
    void rideTo(float z) { bike->transform().setPosition({0, 0.5f, z}); }
    void step() { engine.frame(0.02f); }
    int activeCopies() const {
        int n = 0;
        for (auto& c : spawner->objectSpawned) n += c->activeSelf();
        return n;
    }
};
} // namespace

TEST(SpawnManager, copiesAreMadeOnceHiddenAndGatheredAtRunStart) {
    SpawnerScene s(3);
    ASSERT_EQ(s.spawner->objectSpawned.size(), 3u);
    EXPECT_EQ(s.activeCopies(), 0); // not lying in front of the garage
    s.spawner->GameplayStarted();
    for (auto& c : s.spawner->objectSpawned) {
        EXPECT_EQ(c->transform().parent(), &s.spawner->transform());
        EXPECT_EQ(c->transform().localPosition(), glm::vec3(0));
    }
    EXPECT_TRUE(s.spawner->lastObjectSpawned);
    EXPECT_FALSE(s.spawner->canSpawn);
}

// One object out at a time: the next goes ahead once the bike is 30 past the last, whether or not
// it was picked up; equal limits place at exactly that distance, on a lane, at the bike's height.
TEST(SpawnManager, placesTheNextOnceTheBikeIsThirtyPastTheLast) {
    SpawnerScene s(2, false, 120, 120);
    s.spawner->GameplayStarted();
    s.rideTo(20);
    s.step();
    EXPECT_EQ(s.activeCopies(), 0);
    s.rideTo(31);
    s.step(); // passed the spawner's home by more than 30
    s.step(); // placed
    ASSERT_EQ(s.activeCopies(), 1);
    GameObject* first = s.spawner->lastObjectSpawned.get();
    glm::vec3 p = first->transform().position();
    EXPECT_FLOAT_EQ(p.z, 31 + 120);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_TRUE(p.x == -6 || p.x == -2 || p.x == 2 || p.x == 6) << p.x;
    s.rideTo(151 + 30);
    s.step();
    EXPECT_EQ(s.spawner->lastObjectSpawned.get(), first); // exactly 30 past is not past
    s.rideTo(151 + 30.5f);
    s.step();
    s.step();
    EXPECT_FLOAT_EQ(s.spawner->lastObjectSpawned->transform().position().z, 181.5f + 120);
}

TEST(SpawnManager, nothingIsPlacedOutsideARunOrWithOwnPlacementsOff) {
    SpawnerScene s(1);
    s.spawner->GameplayStarted();
    s.rideTo(100);
    s.run->setPhase(RunPhase::Halted);
    for (int i = 0; i < 5; i++) s.step();
    EXPECT_EQ(s.activeCopies(), 0);
    s.run->setPhase(RunPhase::Riding);
    SpawnManager::ownPlacements = false;
    for (int i = 0; i < 5; i++) s.step();
    SpawnManager::ownPlacements = true;
    EXPECT_EQ(s.activeCopies(), 0);
}

// C = 1000: at fuel level 0 the steps grow by 150 (600, 750, 900, 1050); at the top level they
// stay 1000 - 800; a jump of 250.7 pushes every later can by 250; a restart starts from zero.
TEST(SpawnManager, fuelCansSpaceOutByTheFuelLevelAndMoveWithTimeTravel) {
    struct Case { int F; std::vector<int> zs; };
    for (const Case& c : {Case{0, {600, 1350, 2250, 3300}}, Case{4, {200, 400, 600, 800}}}) {
        SpawnerScene s(1, true);
        s.fuelStore(1000, c.F);
        s.spawner->GameplayStarted();
        for (int z : c.zs) EXPECT_EQ(s.spawner->calculateNextFuelSpawnPoint(), z) << c.F;
        s.spawner->addPushToFuelCollectible(int(250.7f));
        const int next = c.F == 0 ? 3300 + 1200 : 1000;
        EXPECT_EQ(s.spawner->calculateNextFuelSpawnPoint(), next + 250) << c.F;
        s.spawner->GameplayStarted();
        EXPECT_EQ(s.spawner->fuelCollectibleSpawnIteration, 0);
        EXPECT_EQ(s.spawner->fuelCollectiblePushDistance, 0);
        EXPECT_EQ(s.spawner->calculateNextFuelSpawnPoint(), c.zs[0]) << c.F;
    }
}

// The fuel spawner puts its cans at the absolute distances, and a skipped can still lets the next
// one out once the bike is 30 past it.
TEST(SpawnManager, theFuelSpawnerPlacesAtAbsoluteDistancesAndGoesOnPastASkippedCan) {
    SpawnerScene s(1, true);
    s.fuelStore(1000, 0);
    s.spawner->GameplayStarted();
    s.rideTo(31);
    s.step();
    s.step();
    ASSERT_EQ(s.activeCopies(), 1);
    EXPECT_FLOAT_EQ(s.spawner->lastObjectSpawned->transform().position().z, 600);
    s.rideTo(631);
    s.step();
    s.step();
    EXPECT_FLOAT_EQ(s.spawner->lastObjectSpawned->transform().position().z, 1350);
    EXPECT_EQ(s.spawner->fuelCollectibleTotalSpawnDistance, 1350);
}

// A placement enables the copy afresh, so its own placement logic runs every time.
TEST(SpawnManager, aPlacementEnablesTheCopyAfreshEvenIfItWasOut) {
    struct Counter : Component {
        int enables = 0;
        void onEnable() override { enables++; }
    };
    SpawnerScene s(1);
    GameObject& copy = *s.spawner->objectSpawned[0];
    auto& counter = copy.addComponent<Counter>();
    s.spawner->GameplayStarted();
    s.spawner->place(0, 2, 50);
    s.spawner->place(0, 6, 80);
    EXPECT_EQ(counter.enables, 2);
    EXPECT_EQ(copy.transform().position(), glm::vec3(6, 0, 80));
}
