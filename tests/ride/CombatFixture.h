/*
 * Builds a small combat scene on top of the ride, so that tests can fire both sides' bullets and
 * place enemies using plain test templates. The constructor registers those templates by name,
 * then lays the lanes, creates the two pools and adds the gun and the spawn manager. The pools,
 * gun and manager are configured on inactive objects and switched on afterwards, so their fields
 * are set before they go live. The bike's starting event passes the start of a run on to the spawn
 * manager and the bike's bullets.
 */
#pragma once
#include "engine/audio/AudioSource.h"
#include "ride/Bullet.h"
#include "ride/BulletPooling.h"
#include "ride/Gun.h"
#include "tests/ride/RideFixture.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/SkyrendProperties.h"

namespace hl::test {

// The ride fixture with four lanes, both shooters' bullet and impact pools (one test template per
// pool), a gun on the bike's nose and a spawn manager with one class of test enemy (a 2 x 1 x 4
// box with a gun of its own, no probes).
struct CombatFixture : RideFixture {
    static constexpr float kLaneX[4] = {-6, -2, 2, 6};
    Gun* gun = nullptr;
    BulletPooling* bikeBullets = nullptr;
    BulletPooling* enemyBullets = nullptr;
    EnemySpawnManager* enemies = nullptr;

    // The enemy pool is split evenly over five templates: the default 10 gives each class a block
    // of 2, while 3 gives 3 / 5 = 0 and leaves the pool empty.
    explicit CombatFixture(int enemyBulletsInPool = 10) {
        registerTemplates();
        scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();
        // The lanes must stand under this named object before GetLanes() is called for the spawn
        // manager below.
        GameObject& lanes = scene.createObject(SkyrendProperties::kLanesName);
        for (int i = 0; i < 4; i++)
            scene.createObject("Lane", &lanes.transform()).transform().setPosition({kLaneX[i], 0, 0});

        bikeBullets = &makePools(0, 20, {"Test Bullet"});
        enemyBullets = &makePools(1, enemyBulletsInPool,
                                  {"Test Bullet", "Test Bullet", "Test Bullet", "Test Bullet", "Test Bullet"});

        GameObject& gunGo = scene.createObject("Gun", &bike->transform());
        gunGo.setActive(false);
        gunGo.transform().setLocalPosition({0, 0.5f, 1.5f});
        gun = &gunGo.addComponent<Gun>();
        gun->player.reset(bike);
        gunGo.setActive(true);

        GameObject& m = scene.createObject("Enemy Spawn Manager");
        m.setActive(false);
        enemies = &m.addComponent<EnemySpawnManager>();
        enemies->Enemy = {"Test Enemy", "Test Enemy", "Test Enemy", "Test Enemy", "Test Enemy"};
        enemies->baseDistance = 100;
        enemies->enemiesPerClass = 1;
        // These callbacks and the starting handler capture this, so the fixture must stay at one
        // address while its scene runs.
        enemies->bikeLink.created = [this](Enemy& e) { bike->setActiveEnemy(&e); };
        enemies->bikeLink.killed = [this] { bike->counters()->enemiesKilled++; };
        for (Transform* lane : SkyrendProperties::Instance()->GetLanes()) enemies->lanes.emplace_back(&lane->gameObject());
        m.setActive(true);
        bike->events.starting.connect([this] {
            enemies->GameplayStarted();
            bikeBullets->GameplayStarted();
        });
    }

    BulletPooling& makePools(int holder, int size, std::vector<std::string> templates) {
        GameObject& go = scene.createObject("Pools");
        go.setActive(false);
        auto& impacts = go.addComponent<BulletImpactPooling>();
        impacts.holder = holder;
        impacts.bulletImpactInPool = size;
        // One impact name per bullet template keeps the two lists the same length.
        impacts.bulletImpactObject.assign(templates.size(), "Test Impact");
        auto& bullets = go.addComponent<BulletPooling>();
        bullets.holder = holder;
        bullets.bulletsInPool = size;
        bullets.bulletObject = templates;
        go.setActive(true);
        return bullets;
    }

    // The factories capture nothing and build in the scene they are handed, so they do not depend
    // on the fixture that registered them.
    static void registerTemplates() {
        Scene::registerPrefab("Test Bullet", [](Scene& s) -> GameObject& {
            GameObject& go = s.createObject("Test Bullet");
            go.setActive(false);
            go.setTag("Bullet");
            // The bullet sound test counts on this value: its shots must stay between 1.2 * 0.9 =
            // 1.08 and 1.2 * 1.1 = 1.32.
            go.addComponent<AudioSource>().setPitch(1.2f);
            go.addComponent<Bullet>();
            return go;
        });
        Scene::registerPrefab("Test Impact", [](Scene& s) -> GameObject& {
            GameObject& go = s.createObject("Test Impact");
            go.setActive(false);
            return go;
        });
        Scene::registerPrefab("Test Enemy", [](Scene& s) -> GameObject& {
            GameObject& root = s.createObject("Test Enemy");
            root.setActive(false);
            root.setTag("Enemy");
            auto& body = root.addComponent<Rigidbody>();
            // Without gravity and with rotation frozen, the enemy neither falls nor tips over.
            body.setUseGravity(false);
            body.setConstraints(RigidbodyConstraints::FreezeRotation);
            root.addComponent<BoxCollider>().setSize({2, 1, 4});
            auto& e = root.addComponent<Enemy>();
            e.health = e.currentHealth = 50;
            e.burstTime = 1;
            e.heatSink = 1;
            e.bulletFireRate = 10;
            GameObject& gunGo = s.createObject("Gun", &root.transform());
            auto& g = gunGo.addComponent<Gun>();
            // The root is still inactive here, so the gun is marked as an enemy's before it goes
            // live.
            g.holderType = VehicleType::enemy;
            return root;
        });
    }

    // The trigger of the desktop build: the left mouse button, held over the road.
    static void holdFire(bool down) {
        // The button stays down until a call with false, so one call covers many frames.
        Input::feedMouseButton(0, down);
        Input::feedMouseMove({960, 700});
    }
};

} // namespace hl::test
