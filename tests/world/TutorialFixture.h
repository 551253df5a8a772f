/*
 * Sets up a small scene in which a test can play the tutorial lessons frame by frame without a
 * real bike, enemies or mines. SetUp builds the HUD and the data store, hands their objects to the
 * InGameTutorial component, and answers its link callbacks from plain fields of the fixture. A
 * test changes those fields, advances time with frames or seconds, then checks the overlay or the
 * recorded target. Platform, time scale and input are static state shared between tests, so both
 * SetUp and TearDown set them.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "services/Settings.h"
#include "tests/support/TestSupport.h"
#include "world/Collectible.h"
#include "world/InGameTutorial.h"

#include <array>
#include <gtest/gtest.h>

namespace hl::test {

// The lessons on a small HUD: a cluster with the controls, the bars and their icons, the overlay
// with its hands, and a bike that is a few numbers. A fresh preference store and data store in a
// temp folder; the phone platform with touch steering unless a test says otherwise.
class TutorialFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Android);
        // Loaded from the new temp folder, so lessons passed in one test don't count as passed in
        // the next.
        Prefs::load(dir.path());
        Settings::setControl(ControlMode::Touch);
        Time::reset();
        Time::setTimeScale(1);
        Input::reset();
        GameObject& data = scene.createObject("GameData");
        data.addComponent<SaveSerial>();
        store = &data.addComponent<InGameData>(std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json");

        ui::RectTransform& hud = ui::createUiObject(scene, "Gameplay", nullptr);
        hud.stretchToParent();
        cluster = &element("Cluster", hud.transform(), {0, 0}, {1920, 1080});
        cluster->stretchToParent();
        // These names are the keys the lift calls below search for. All the elements start at one
        // spot; only the boost button is moved afterwards, which gives it a position of its own.
        for (const char* name : {"buttonBoost", "buttonBrake", "GunStick", "hacktivist", "emp", "timeTravel",
                                 "shield", "missile", "fuelBar", "healthBar", "armorBar", "Wanted"})
            element(name, cluster->transform(), {700, -300}, {200, 120});
        cluster->transform().find("buttonBoost")->gameObject().getComponent<ui::RectTransform>()->anchoredPosition = {810, -420};

        screen = &ui::createUiObject(scene, "tutorialScreen", &hud.transform());
        screen->stretchToParent();
        GameObject& back = ui::createUiObject(scene, "Backdrop", &screen->transform()).gameObject();
        backdrop = &back.addComponent<ui::Image>();
        text = &ui::createUiObject(scene, "onScreenInstruction", &screen->transform()).gameObject().addComponent<ui::Text>();

        GameObject& go = scene.createObject("In Game Tutorial");
        // Stays inactive while tuning, references and link are filled in, so the component is not
        // running half wired. It is switched on as the last step of SetUp.
        go.setActive(false);
        t = &go.addComponent<InGameTutorial>();
        t->tuning.delayBeforeNextTutorial = kDelay;
        t->tuning.collectibleRange = 100;
        // The text carries the state's name, so a test can tell from the words on screen which
        // lesson is running.
        for (int i = 0; i < kTutorialStateCount; ++i) t->tuning.instructions[size_t(i)] = std::string("say ") + tutorialStateName(TutorialState(i));
        t->tutorialScreen.reset(&screen->gameObject());
        t->backdrop.reset(backdrop);
        t->onScreenInstruction.reset(text);
        // The first entry spells out std::pair so the list's type can be deduced; the rest convert
        // to it. These objects start hidden, and shown() finds them by the object name, which for
        // the skip button differs from the field name.
        for (auto [field, name] : {std::pair{&InGameTutorial::blinkingHand, "blinkingHand"}, {&InGameTutorial::movingHand, "movingHand"},
                                   {&InGameTutorial::pointingHand, "pointingHand"}, {&InGameTutorial::tilt, "tilt"},
                                   {&InGameTutorial::touch, "touch"}, {&InGameTutorial::buttonSkip, "buttonSkipTutorial"}}) {
            GameObject& h = element(name, screen->transform(), {0, 0}, {150, 150}).gameObject();
            h.setActive(false);
            (t->*field).reset(&h);
        }
        // The result of find is dereferenced unchecked, so the name must be one of the cluster's
        // children created above.
        auto lift = [&](Ref<GameObject> InGameTutorial::*field, const char* name) {
            (t->*field).reset(&cluster->transform().find(name)->gameObject());
        };
        lift(&InGameTutorial::buttonBoost, "buttonBoost");
        lift(&InGameTutorial::buttonBrake, "buttonBrake");
        lift(&InGameTutorial::gun, "GunStick");
        lift(&InGameTutorial::buttonHacktivist, "hacktivist");
        lift(&InGameTutorial::buttonShockwave, "emp");
        lift(&InGameTutorial::buttonTimeTravel, "timeTravel");
        lift(&InGameTutorial::buttonShield, "shield");
        lift(&InGameTutorial::buttonMissile, "missile");
        lift(&InGameTutorial::fuel, "fuelBar");
        lift(&InGameTutorial::repairkit, "healthBar");
        lift(&InGameTutorial::armor, "armorBar");
        lift(&InGameTutorial::WantedLevel, "Wanted");

        // The callbacks capture the fixture and read its fields when called, so a change made
        // between two frames is seen at the next call.
        TutorialLink& l = t->link;
        l.onGameplayScreen = [this] { return onGameplay; };
        l.runMayMove = [this] { return onGameplay; };
        l.bikePresent = [] { return true; };
        l.bikeZ = [this] { return bikeZ; };
        l.isBoosting = [this] { return boosting; };
        l.isBraking = [this] { return braking; };
        l.releaseBoostAndBrake = [this] { boosting = braking = false; };
        // Strictly ahead: with the defaults, -1000 > 0 is false and there is no enemy until a test
        // moves one.
        l.isEnemyUpAhead = [this] { return enemyZ > bikeZ; };
        l.enemyZ = [this] { return enemyZ; };
        l.areMinesUpAhead = [this] { return minesAhead; };
        l.charges = [this](TutorialAbility a) { return charges[size_t(a)]; };
        l.buttonLit = [this](TutorialAbility a) { return lit[size_t(a)]; };
        l.gunPressed = [this] { return gunPressed; };
        l.gunInputX = [this] { return gunX; };
        l.resetJoystick = [this] { gunPressed = false, gunX = 0; };
        l.pointAt = [this](GameObject* target) { pointedAt = target; };
        go.setActive(true);
    }
    // The scene is emptied while the fields captured by the link callbacks still exist.
    void TearDown() override {
        scene.clear();
        Application::setPlatform(RuntimePlatform::Editor);
        Time::setTimeScale(1);
        Input::reset();
    }

    ui::RectTransform& element(const char* name, Transform& parent, glm::vec2 at, glm::vec2 size) {
        ui::RectTransform& r = ui::createUiObject(scene, name, &parent);
        // Anchored to the parent's top left corner, so y is negative going down: {700, -300} lies
        // 700 right and 300 below. As both anchors coincide, sizeDelta is the full size.
        r.anchorMin = r.anchorMax = r.pivot = {0, 1};
        r.anchoredPosition = at;
        r.sizeDelta = size;
        r.gameObject().addComponent<ui::Image>();
        return r;
    }
    Collectible& pickup(CollectibleType type, float z) {
        GameObject& go = scene.createObject(collectibleTypeName(type));
        Collectible& c = go.addComponent<Collectible>();
        c.collectibleType = type;
        go.transform().setPosition({0, 0, z});
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    // Adding a half rounds to the nearest frame: 2.1 s gives 126 frames even if the division lands
    // just under 126.
    void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
    // Every control lesson passed: the situational ones come next.
    void controlsPassed() {
        for (TutorialState s : {TutorialState::Tilt, TutorialState::Touch, TutorialState::Boost, TutorialState::Brake,
                                TutorialState::Shoot, TutorialState::Aim, TutorialState::WantedLevel})
            Prefs::setInt(tutorialPreferenceKey(s), 1);
    }
    // Waits out the delay and one frame more.
    void waitForLesson() { seconds(kDelay + 0.1f); }
    // False also when the overlay itself is hidden, whatever the element's own flag says.
    bool shown(const char* name) { return screen->transform().find(name)->gameObject().activeInHierarchy(); }

    static constexpr float kDelay = 2;
    // Declaration order matters: the engine is built on the scene, and members are destroyed in
    // reverse, so the folder outlives both.
    TempDir dir;
    Scene scene;
    Engine engine{scene};
    InGameData* store = nullptr;
    InGameTutorial* t = nullptr;
    ui::RectTransform *cluster = nullptr, *screen = nullptr;
    ui::Image* backdrop = nullptr;
    ui::Text* text = nullptr;

    bool onGameplay = true, boosting = false, braking = false, gunPressed = false, minesAhead = false;
    float bikeZ = 0, enemyZ = -1000, gunX = 0;
    // Indexed by TutorialAbility, as is lit; each ability starts with no charges and an unlit
    // button.
    std::array<int, 5> charges{};
    std::array<bool, 5> lit{};
    GameObject* pointedAt = nullptr;
};

} // namespace hl::test
