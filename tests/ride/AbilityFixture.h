#pragma once
#include "progression/InGameData.h"
#include "ride/EMP.h"
#include "ride/Missile.h"
#include "ride/Shield.h"
#include "tests/ride/CombatFixture.h"
#include "world/Collectible.h"
#include "world/LevelManager.h"
#include "world/Mine.h"
#include "world/MineField.h"
#include "world/SpawnManager.h"

namespace hl::test {

// The combat fixture with a data store (its stock zeroed), a level manager (endless unless
// `levelNo` is set before the run), bare effect templates, a fuel spawner and one mine field of
// two mines kept off the road until placed.
struct AbilityFixture : CombatFixture {
    InGameData* data = nullptr;
    LevelManager* level = nullptr;
    SpawnManager* fuel = nullptr;
    GameObject* field = nullptr;
    int levelNo = 0;

    AbilityFixture() {
        registerEffectTemplates();
        data = &scene.createObject("InGameData").addComponent<InGameData>();
        // Every powerup unlocked, so the stock can pay; the unlock rule has its own test.
        PlayerData& d = data->playerData;
        d.isHacktivistUnlocked = d.isEmpUnlocked = d.isTimeTravelUnlocked = d.isShieldUnlocked = d.isMissileUnlocked =
            true;
        level = &scene.createObject("Level Manager").addComponent<LevelManager>();
        Levels one;
        one.time = 600;
        one.travelDistance = 100000;
        level->levels = {one};
        bike->events.starting.connect([this] { level->setLevel(levelNo); });

        GameObject& spawner = scene.createObject("Fuel Spawner");
        fuel = &spawner.addComponent<SpawnManager>();
        fuel->isFuel = true;
        fuel->placesByItself = false;

        field = &scene.createObject("MineField");
        field->setActive(false);
        auto& f = field->addComponent<MineField>();
        for (int i = 0; i < 2; i++) {
            GameObject& m = scene.createObject("Mine", &field->transform());
            m.setTag(Mine::kTag);
            auto& box = m.addComponent<BoxCollider>();
            box.isTrigger = true;
            f.mines.emplace_back(&m.addComponent<Mine>());
        }
    }

    // A run with no stock and no charges anywhere; the tests give what they need.
    void startBareRun() {
        startRun();
        zeroStock();
        run->charges = {};
    }
    void zeroStock() {
        data->setHacktivistInventory(-data->getHacktivistInventory());
        data->setEmpInventory(-data->getEmpInventory());
        data->setTimeTravelInventory(-data->getTimeTravelInventory());
        data->setShieldInventory(-data->getShieldInventory());
        data->setMissileInventory(-data->getMissileInventory());
    }
    // A sentient `dz` ahead of the bike in lane 1, the bike's active enemy.
    Enemy& enemyAhead(float dz) {
        const glm::vec3 at{kLaneX[1], 0, position().z + dz};
        Enemy* e = enemies->placeEnemy(1, at);
        if (!e) { // the one copy is on the road already
            e = enemies->liveEnemy();
            e->placeAt(at);
        }
        bike->setActiveEnemy(e);
        return *e;
    }
    void placeField(float dz) {
        field->setActive(false);
        field->transform().setPosition({0, 0, position().z + dz});
        field->setActive(true);
        // Every mine out, whatever the field's draw.
        for (const Ref<Mine>& m : field->getComponent<MineField>()->mines) m->gameObject().setActive(true);
    }
    GameObject& fuelCan(float dz) {
        GameObject& can = scene.createObject("FuelTank");
        can.setTag(Collectible::kTag);
        can.addComponent<Collectible>().collectibleType = CollectibleType::FuelTank;
        can.transform().setPosition({kLaneX[2], 0, position().z + dz});
        return can;
    }

    static void registerEffectTemplates() {
        Scene::registerPrefab("EMP Box", [](Scene& s) -> GameObject& {
            GameObject& go = s.createObject("EMP Box");
            go.setTag(EMP::kTag);
            auto& box = go.addComponent<BoxCollider>();
            box.isTrigger = true;
            box.setCenter({0, 0.5f, 0.5f});
            go.addComponent<EMP>().boxCollider.reset(&box);
            return go;
        });
        Scene::registerPrefab("EMP Particles", [](Scene& s) -> GameObject& { return s.createObject("EMP Particles"); });
        Scene::registerPrefab("Shield", [](Scene& s) -> GameObject& {
            GameObject& root = s.createObject("Shield");
            GameObject& wall = s.createObject("ShieldCollider", &root.transform());
            wall.setTag(Shield::kTag);
            auto& box = wall.addComponent<BoxCollider>();
            box.isTrigger = true;
            box.setSize({7, 4, 0.6f});
            box.setCenter({0, 1, 0});
            auto& shield = root.addComponent<Shield>();
            shield._collider.reset(&wall);
            shield.tuning.activationTime = 2;
            return root;
        });
        Scene::registerPrefab("Missile", [](Scene& s) -> GameObject& {
            GameObject& go = s.createObject("Missile");
            go.addComponent<Missile>();
            return go;
        });
    }
};

} // namespace hl::test
