/*
 * Sets up a small riding world in code for enemy tests: lanes, a bike, a level manager and a spawn
 * manager fed with simple prefabs. The constructor registers the prefabs and creates the lanes
 * before the spawn manager wakes, since the manager is given both by name or reference. A test
 * then moves time on with step, seconds or ride, and each frame steps physics through the engine's
 * hook. Kills reported to the bike link add up in killed.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TestSupport.h"
#include "world/Detector.h"
#include "world/Enemy.h"
#include "run/RunOwner.h"
#include "world/EnemySpawnManager.h"
#include "world/LevelManager.h"
#include "world/SkyrendProperties.h"

#include <memory>

namespace hl::test {

// Four lanes, a "Player" box moved by the test, a level manager and a spawn manager with one test
// enemy per class (a 2 x 1 x 4 body with three probes). The settings an enemy asks (its death
// sound) are read from a fresh folder, never the player's own.
struct EnemyFixture {
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kLaneX[4] = {-6, -2, 2, 6};
    TempDir dir;
    Scene scene;
    Engine engine{scene};
    // Declared after the scene it refers to, so it is destroyed before it.
    std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>(scene);
    GameObject* bike = nullptr;
    LevelManager* level = nullptr;
    EnemySpawnManager* manager = nullptr;
    int killed = 0;

    EnemyFixture() {
        Application::setPersistentDataPath(dir.path());
        Prefs::load(dir.path());
        Time::reset();
        // A fixed seed makes the random choices repeat from run to run.
        Random::seed(3);
        engine.hooks.physicsStep = [this](float dt) { physics->step(dt); };
        registerTemplates();
        scene.createObject("Run").addComponent<RunOwner>().setPhase(RunPhase::Riding);
        scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();
        GameObject& lanes = scene.createObject(SkyrendProperties::kLanesName);
        for (int i = 0; i < 4; i++)
            scene.createObject("Lane", &lanes.transform()).transform().setPosition({kLaneX[i], 0, 0});
        level = &scene.createObject("Level Manager").addComponent<LevelManager>();
        bike = &scene.createObject("Bike");
        bike->setTag("Player");
        GameObject& m = scene.createObject("Enemy Spawn Manager");
        // Inactive while its fields are set, so it wakes with its distances, prefab names and
        // lanes in place.
        m.setActive(false);
        manager = &m.addComponent<EnemySpawnManager>();
        manager->baseDistance = 100;
        manager->enemiesPerClass = 1;
        // One entry for each of the five classes, all naming the same prefab.
        for (int c = 0; c < 5; c++) manager->Enemy.push_back("World Test Enemy");
        for (Transform* lane : SkyrendProperties::Instance()->GetLanes()) manager->lanes.emplace_back(&lane->gameObject());
        manager->bikeLink.killed = [this] { killed++; };
        m.setActive(true);
        manager->GameplayStarted();
    }
    // Clears the scene while the physics world and engine still exist, as members are destroyed
    // only after this body.
    ~EnemyFixture() { scene.clear(); }

    static void registerTemplates() {
        Scene::registerPrefab("World Test Probe", [](Scene& s) -> GameObject& {
            GameObject& go = s.createObject("Probe");
            go.setActive(false);
            go.setTag("Detector");
            auto& box = go.addComponent<BoxCollider>();
            box.isTrigger = true;
            box.setSize({1.5f, 1.5f, 6});
            go.addComponent<Detector>();
            return go;
        });
        Scene::registerPrefab("World Test Enemy", [](Scene& s) -> GameObject& {
            GameObject& root = s.createObject("World Test Enemy");
            root.setActive(false);
            root.setTag("Enemy");
            auto& body = root.addComponent<Rigidbody>();
            body.setUseGravity(false);
            // Collisions may push the body but not turn it, so its probes keep pointing along the
            // lanes.
            body.setConstraints(RigidbodyConstraints::FreezeRotation);
            root.addComponent<BoxCollider>().setSize({2, 1, 4});
            auto& e = root.addComponent<Enemy>();
            e.health = e.currentHealth = 50;
            e.probeTemplate = "World Test Probe";
            e.ForwardDetector = {0, 0.5f, 7};
            // The side offset of 4 is the distance between lanes: from the lane at -2, the side
            // probes sit at -6 and 2. At 1.5 wide, each stays within its own lane.
            e.ForwardLeftDetector = {-4, 0.5f, 7};
            e.ForwardRightDetector = {4, 0.5f, 7};
            return root;
        });
    }

    void step() { engine.frame(kFrame); }
    void seconds(float s) {
        // Rounds to the nearest frame, so a quotient such as 5.9999 gives 6 steps and not 5.
        for (int i = 0; i < int(s / kFrame + 0.5f); i++) step();
    }
    // The bike rides at `speed` for `s` seconds.
    void ride(float speed, float s) {
        for (int i = 0; i < int(s / kFrame + 0.5f); i++) {
            // The bike moves before the frame runs, so that frame already sees its new place. At
            // speed 30 it goes 0.5 a frame, or 60 units in 2 seconds.
            bike->transform().setPosition(bike->transform().position() + glm::vec3(0, 0, speed * kFrame));
            step();
        }
    }
};

} // namespace hl::test
