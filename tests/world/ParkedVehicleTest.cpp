/*
 * Takes a display vehicle through armour display, hovering, drive-off, knock-out and damage, with
 * two callbacks standing in for the surrounding game. The bike is activated only after its
 * settings, callbacks and armour parts are in place. Time passes only through run(), which steps
 * the engine at 60 frames a second; armour refreshes, knock-outs and damage are direct calls
 * checked at once.
 */
#include "world/ParkedVehicle.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "tests/support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hl {
namespace {

// A display bike with five armour parts, beside the data store; the scene's answers to "on the
// garage screens?" and "drive-off over" are a flag and a counter here.
class Parked : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Prefs::load(dir.path());
        // The active scene is global state, so TearDown resets it; otherwise it would still point
        // at this scene after the fixture is destroyed.
        Scene::setActive(&scene);
        Time::reset();
        GameObject& data = scene.createObject("GameData");
        data.addComponent<SaveSerial>();
        store = &data.addComponent<InGameData>(std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json");
        GameObject& bike = scene.createObject("Bike");
        bike.setActive(false);
        bike.transform().setLocalPosition({1, 0.5f, 2});
        bike.transform().setLocalEulerAngles({0, 30, 0});
        vehicle = &bike.addComponent<ParkedVehicle>();
        vehicle->YZeroCrossing = 0.8f;
        vehicle->hoverMotion = 0.1f;
        vehicle->forwardSpeed = 10;
        vehicle->showsUpgrades = [this] { return onGarageScreens; };
        vehicle->onDroveOff = [this] { ++runsStarted; };
        for (int i = 0; i < 5; ++i)
            vehicle->armors.emplace_back(
                &scene.createObject("armor_" + std::to_string(i + 1), &bike.transform()));
        bike.setActive(true);
    }
    void TearDown() override {
        scene.clear();
        Scene::setActive(nullptr);
    }
    std::vector<bool> shown() const {
        std::vector<bool> v;
        for (auto& a : vehicle->armors)
            v.push_back(a->activeSelf());
        return v;
    }
    // Rounds to whole frames: 0.5 seconds divided by a float 1/60 may land just under 30, and
    // truncating that would lose a frame.
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
            engine.frame(kFrame);
    }

    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    InGameData* store = nullptr;
    bool onGarageScreens = true;
    int runsStarted = 0;
    ParkedVehicle* vehicle = nullptr;
};

TEST_F(Parked, armourShowsUpToTheSelectedLevelOnlyOnTheGarageScreens) {
    // Levels count from 0, so level 2 shows parts 0 to 2, three in all, and level 0 further down
    // still shows one.
    store->playerData.Armor[0] = 2;
    onGarageScreens = true;
    vehicle->updateArmorVisuals();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
    // Lowering the level here means a refresh that ignored the callback would hide two parts and
    // be noticed.
    store->playerData.Armor[0] = 0;
    onGarageScreens = false; // riding
    vehicle->updateArmorVisuals();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false})); // left as they are
    onGarageScreens = true;
    vehicle->updateArmorVisuals();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Parked, drivingOffOpensTheRunAfterOneSecondAndPutsTheBikeBack) {
    run(0.5f);
    // The height is YZeroCrossing plus a sine swing, not the authored 0.5: at half a second, 0.8 +
    // sin(2.5) * 0.1 is about 0.86.
    EXPECT_NEAR(vehicle->transform().position().y, 0.8f + std::sin(Time::time() * 5) * 0.1f, 1e-4f);
    vehicle->moveItForward();
    run(0.5f);
    EXPECT_TRUE(vehicle->moveForward);
    EXPECT_GT(glm::distance(vehicle->transform().localPosition(), glm::vec3(1, 0.5f, 2)), 3.0f);
    EXPECT_EQ(runsStarted, 0);
    run(0.5f);
    EXPECT_EQ(runsStarted, 1);
    EXPECT_FALSE(vehicle->moveForward);
    EXPECT_EQ(vehicle->transform().localPosition(), vehicle->defaultPosition);
    EXPECT_NEAR(vehicle->transform().localEulerAngles().y, 30, 1e-3f);
}

TEST_F(Parked, aKnockedOutVehicleStaysDownUntilItIsEnabledAgain) {
    GameObject& jet = scene.createObject("Jet", &vehicle->transform());
    vehicle->HoverParticles.emplace_back(&jet);
    vehicle->DisableMe();
    EXPECT_TRUE(vehicle->immobilized);
    EXPECT_FALSE(vehicle->isHovering);
    EXPECT_FALSE(jet.activeSelf());
    // Switched back on by hand as a probe: if the second DisableMe() did its work again, the jet
    // would go off.
    jet.setActive(true);
    vehicle->DisableMe(); // no effect the second time
    EXPECT_TRUE(jet.activeSelf());
    vehicle->gameObject().setActive(false);
    vehicle->gameObject().setActive(true);
    EXPECT_FALSE(vehicle->immobilized);
    EXPECT_TRUE(vehicle->isHovering);
}

TEST_F(Parked, hitsWearItDownAndOnlyTheLethalOneExplodesIt) {
    GameObject& blast = scene.createObject("Explosion", &vehicle->transform());
    blast.setActive(false);
    vehicle->ExplosionParticle.reset(&blast.addComponent<ParticleSystem>());
    vehicle->currentHealth = 25;
    vehicle->takeDamage(10, {0, 0, 1}, 50);
    EXPECT_FLOAT_EQ(vehicle->currentHealth, 15);
    EXPECT_FALSE(vehicle->immobilized);
    EXPECT_FALSE(blast.activeSelf());
    // Takes exactly the 15 left, which shows that reaching 0 is already lethal.
    vehicle->takeDamage(15, {0, 0, 1}, 50);
    EXPECT_TRUE(vehicle->immobilized);
    EXPECT_TRUE(blast.activeSelf());
    // A wreck hit again loses health but does not explode a second time.
    blast.setActive(false);
    // Health is not held at 0, so 0 - 10 gives -10; the blast hidden just above would come back on
    // if a second explosion started.
    vehicle->takeDamage(10, {0, 0, 1}, 50);
    EXPECT_FLOAT_EQ(vehicle->currentHealth, -10);
    EXPECT_FALSE(blast.activeSelf());
}

} // namespace
} // namespace hl
