#include "tests/world/TutorialFixture.h"

namespace hl::test {

using S = TutorialState;

using InGameTutorialTest = TutorialFixture;

TEST(TutorialStateNames, preferenceKeysAreTutorialFollowedByTheStepName) {
    const char* names[] = {"ChooseControl", "Tilt", "Touch", "Boost", "Brake", "Shoot", "Aim",
                           "Fuel", "RepairKit", "Armor", "WantedLevel", "Missile", "TimeTravel",
                           "EnemyTimeTravel", "Shield", "Shockwave", "EnemyShockwave", "EnemyHack",
                           "MineHack", "EnemyMineHack", "None"};
    for (int i = 0; i < kTutorialStateCount; ++i) {
        EXPECT_STREQ(tutorialStateName(S(i)), names[i]);
        EXPECT_EQ(tutorialPreferenceKey(S(i)), std::string("Tutorial") + names[i]);
        S back = S::None;
        EXPECT_TRUE(tutorialStateFromName(names[i], back));
        EXPECT_EQ(back, S(i));
    }
    S s;
    EXPECT_FALSE(tutorialStateFromName("tutorialBoost", s));
}

// A fresh player: steering, boost, brake, shoot, aim and the wanted level, one per delay, each
// passed by its own action, stored, and only then nothing more without a situation.
TEST_F(InGameTutorialTest, aFreshPlayerGoesThroughTheControlsInOrder) {
    struct Step {
        S state;
        std::function<void()> act;
    };
    const Step steps[] = {
        {S::Touch, [this] { t->passTutorial(); }}, // the touch steering's call
        {S::Boost, [this] { boosting = true; }},
        {S::Brake, [this] { braking = true; }},
        {S::Shoot, [this] { gunPressed = true; }},
        {S::Aim, [this] { gunX = -0.45f; }},
        {S::WantedLevel, [this] { seconds(InGameTutorial::kWantedLevelSeconds); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(tutorialStateName(step.state));
        seconds(kDelay - 0.2f);
        EXPECT_EQ(t->currentState, S::None) << "opened before the delay was over";
        seconds(0.3f);
        ASSERT_EQ(t->currentState, step.state);
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(text->text, std::string("say ") + tutorialStateName(step.state));
        EXPECT_TRUE(screen->gameObject().activeSelf());
        // Paused, a second of real time does not close it.
        seconds(1);
        ASSERT_EQ(t->currentState, step.state);
        step.act();
        frames(2);
        EXPECT_EQ(t->currentState, S::None);
        EXPECT_EQ(Prefs::getInt(tutorialPreferenceKey(step.state)), 1);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(screen->gameObject().activeSelf());
        boosting = braking = gunPressed = false;
        gunX = 0;
    }
    seconds(kDelay * 2);
    EXPECT_EQ(t->currentState, S::None);
}

TEST_F(InGameTutorialTest, theSteeringStepFollowsTheControlAndThePlatform) {
    struct Case {
        RuntimePlatform platform;
        ControlMode control;
        S first;
    };
    for (auto c : {Case{RuntimePlatform::Android, ControlMode::Tilt, S::Tilt},
                   Case{RuntimePlatform::IPhonePlayer, ControlMode::Touch, S::Touch},
                   Case{RuntimePlatform::Editor, ControlMode::Tilt, S::Boost}}) {
        SCOPED_TRACE(int(c.platform));
        Application::setPlatform(c.platform);
        Settings::setControl(c.control);
        waitForLesson();
        EXPECT_EQ(t->currentState, c.first);
        EXPECT_EQ(shown("tilt"), c.first == S::Tilt);
        EXPECT_EQ(shown("touch"), c.first == S::Touch);
        t->withdrawTutorial();
    }
    // Having passed the tilt step, a player who switches to touch still sees the touch step once.
    Application::setPlatform(RuntimePlatform::Android);
    Prefs::setInt("TutorialTilt", 1);
    Settings::setControl(ControlMode::Touch);
    waitForLesson();
    EXPECT_EQ(t->currentState, S::Touch);
}

TEST_F(InGameTutorialTest, passChecksNeedMoreThanTheirThreshold) {
    struct Case {
        S state;
        std::function<void(float)> set;
        float below, above;
    };
    for (const Case& c : {Case{S::Tilt, [](float v) { Input::feedAcceleration({v, 0, 0}); }, 0.4f, 0.41f},
                          Case{S::Aim, [this](float v) { gunX = v; }, -0.4f, -0.41f}}) {
        SCOPED_TRACE(tutorialStateName(c.state));
        t->assignTutorial(c.state);
        c.set(c.below);
        frames(3);
        EXPECT_EQ(t->currentState, c.state);
        c.set(c.above);
        frames(1);
        EXPECT_EQ(t->currentState, S::None);
        c.set(0);
    }
}

TEST_F(InGameTutorialTest, aHeldControlDoesNotPassTheStepThatOpens) {
    controlsPassed();
    Prefs::setInt("TutorialShoot", 0);
    gunPressed = boosting = braking = true;
    waitForLesson();
    ASSERT_EQ(t->currentState, S::Shoot);
    EXPECT_FALSE(gunPressed);
    EXPECT_FALSE(boosting);
    EXPECT_FALSE(braking);
    frames(5);
    EXPECT_EQ(t->currentState, S::Shoot);
}

// A pickup opens its step only strictly between the range less 20 and the range ahead.
TEST_F(InGameTutorialTest, aPickupOpensItsStepOnlyWithinTheRangeBand) {
    controlsPassed();
    struct Case {
        CollectibleType type;
        float ahead;
        S expected;
    };
    const Case cases[] = {{CollectibleType::FuelTank, 80, S::None},     {CollectibleType::FuelTank, 80.5f, S::Fuel},
                          {CollectibleType::FuelTank, 99.5f, S::Fuel},  {CollectibleType::FuelTank, 100, S::None},
                          {CollectibleType::RepairKit, 90, S::RepairKit}, {CollectibleType::Armor, 90, S::Armor},
                          {CollectibleType::Diamond, 90, S::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(collectibleTypeName(c.type)) + " " + std::to_string(c.ahead));
        TutorialFixture::TearDown();
        TutorialFixture::SetUp();
        controlsPassed();
        bikeZ = 500;
        pickup(c.type, bikeZ + c.ahead);
        waitForLesson();
        EXPECT_EQ(t->currentState, c.expected);
    }
}

TEST_F(InGameTutorialTest, aTakenPickupKeptFromBeforeOpensNothing) {
    controlsPassed();
    Collectible& can = pickup(CollectibleType::FuelTank, 90);
    EXPECT_TRUE(t->findCollectible(CollectibleType::FuelTank));
    can.gameObject().setActive(false);
    waitForLesson();
    EXPECT_EQ(t->currentState, S::None);
    // Laid again by its spawner, the same can opens the step.
    can.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(t->currentState, S::Fuel);
}

// Paused on the HUD icon for 3 s of real time, then the run goes on with the hand on the pickup;
// the step passes when the pickup is within 10 units. A skip in the paused part only moves on.
TEST_F(InGameTutorialTest, aPickupStepPointsThenFollowsAndASkipMovesItOnFirst) {
    controlsPassed();
    Collectible& can = pickup(CollectibleType::FuelTank, 90);
    waitForLesson();
    ASSERT_EQ(t->currentState, S::Fuel);
    EXPECT_TRUE(shown("pointingHand"));
    EXPECT_TRUE(shown("buttonSkipTutorial"));
    EXPECT_EQ(pointedAt, nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(InGameTutorial::runTimeScale(), 0);
    seconds(InGameTutorial::kPointerSeconds - 0.2f);
    EXPECT_FALSE(t->following());

    seconds(0.3f);
    EXPECT_TRUE(t->following());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(InGameTutorial::runTimeScale(), 1);
    EXPECT_EQ(pointedAt, &can.gameObject());
    EXPECT_FALSE(shown("buttonSkipTutorial"));
    EXPECT_FALSE(backdrop->raycastTarget);
    bikeZ = 80; // exactly 10 ahead
    frames(2);
    EXPECT_EQ(t->currentState, S::Fuel);
    bikeZ = 80.1f;
    frames(1);
    EXPECT_EQ(t->currentState, S::None);
    EXPECT_EQ(Prefs::getInt("TutorialFuel"), 1);

    // The repair kit, skipped twice: the first goes to following, the second closes it.
    pickup(CollectibleType::RepairKit, bikeZ + 90);
    waitForLesson();
    ASSERT_EQ(t->currentState, S::RepairKit);
    t->passTutorial();
    frames(1);
    EXPECT_EQ(t->currentState, S::RepairKit);
    EXPECT_TRUE(t->following());
    EXPECT_EQ(Prefs::getInt("TutorialRepairKit"), 0);
    t->passTutorial();
    EXPECT_EQ(t->currentState, S::None);
    EXPECT_EQ(Prefs::getInt("TutorialRepairKit"), 1);
}

// Lifted above the dimming where it stood; back under its parent, at its index and its own
// placement once the step passes.
TEST_F(InGameTutorialTest, theLiftedElementStaysInPlaceAndComesBack) {
    controlsPassed();
    Prefs::setInt("TutorialBoost", 0);
    cluster->anchoredPosition = {-300, 40}; // still sliding in
    GameObject& boost = cluster->transform().find("buttonBoost")->gameObject();
    auto* r = boost.getComponent<ui::RectTransform>();
    const int index = boost.transform().siblingIndex();
    const ui::Rect before = r->screenRect();
    const glm::vec2 anchor = r->anchorMin, at = r->anchoredPosition, size = r->sizeDelta;
    waitForLesson();
    ASSERT_EQ(t->currentState, S::Boost);
    EXPECT_EQ(t->liftedElement(), &boost);
    EXPECT_EQ(boost.transform().parent(), &screen->transform());
    const ui::Rect lifted = r->screenRect();
    EXPECT_NEAR(lifted.min.x, before.min.x, 0.01f);
    EXPECT_NEAR(lifted.min.y, before.min.y, 0.01f);
    EXPECT_NEAR(lifted.size.x, before.size.x, 0.01f);
    EXPECT_TRUE(shown("blinkingHand"));
    boosting = true;
    frames(1);
    EXPECT_EQ(boost.transform().parent(), &cluster->transform());
    EXPECT_EQ(boost.transform().siblingIndex(), index);
    EXPECT_EQ(r->anchorMin, anchor);
    EXPECT_EQ(r->anchoredPosition, at);
    EXPECT_EQ(r->sizeDelta, size);
    EXPECT_EQ(t->liftedElement(), nullptr);
}

// A button's count sits on a twin of its rect drawn after every sprite: it goes up and back with it.
TEST_F(InGameTutorialTest, aButtonsTextTwinIsLiftedAndPutBackWithIt) {
    GameObject& missile = cluster->transform().find("missile")->gameObject();
    GameObject& twin = element("missileTexts", cluster->transform(), {700, -300}, {200, 120}).gameObject();
    t->liftedWith.emplace_back(Ref<GameObject>(&missile), Ref<GameObject>(&twin));
    const int missileAt = missile.transform().siblingIndex(), twinAt = twin.transform().siblingIndex();
    t->assignTutorial(S::Missile);
    EXPECT_EQ(missile.transform().parent(), &screen->transform());
    EXPECT_EQ(twin.transform().parent(), &screen->transform());
    EXPECT_GT(twin.transform().siblingIndex(), missile.transform().siblingIndex()) << "the count under the button";
    t->passTutorial();
    EXPECT_EQ(missile.transform().parent(), &cluster->transform());
    EXPECT_EQ(twin.transform().parent(), &cluster->transform());
    EXPECT_EQ(missile.transform().siblingIndex(), missileAt);
    EXPECT_EQ(twin.transform().siblingIndex(), twinAt);
}

// The ability steps: unlocked, the button lit, uses in stock or charges, the enemy far enough ahead.
TEST_F(InGameTutorialTest, abilityStepsOpenOnlyWhenTheirRuleHolds) {
    struct Case {
        const char* what;
        TutorialAbility ability;
        int stock, charges;
        bool lit;
        float enemyAhead; // < 0: no enemy
        bool mines;
        std::vector<S> passedBefore;
        S expected;
    };
    using A = TutorialAbility;
    const Case cases[] = {
        {"missile", A::Missile, 1, 0, true, 25, false, {}, S::Missile},
        {"missile from charges", A::Missile, 0, 1, true, 25, false, {}, S::Missile},
        {"missile, enemy 20 ahead", A::Missile, 1, 0, true, 20, false, {}, S::None},
        {"missile, button dim", A::Missile, 1, 0, false, 25, false, {}, S::None},
        {"missile, none left", A::Missile, 0, 0, true, 25, false, {}, S::None},
        {"time travel with an enemy", A::TimeTravel, 1, 0, true, 30, false, {}, S::EnemyTimeTravel},
        {"time travel alone", A::TimeTravel, 1, 0, true, -1, false, {}, S::TimeTravel},
        {"time travel, enemy variant seen", A::TimeTravel, 1, 0, true, -1, false, {S::EnemyTimeTravel}, S::None},
        {"shield", A::Shield, 1, 0, true, 30, false, {}, S::Shield},
        {"shield without an enemy", A::Shield, 1, 0, true, -1, false, {}, S::None},
        {"shockwave with an enemy", A::Emp, 1, 0, true, 30, false, {}, S::EnemyShockwave},
        {"shockwave alone", A::Emp, 0, 2, true, -1, false, {}, S::Shockwave},
        {"shockwave, enemy variant seen", A::Emp, 1, 0, true, -1, false, {S::EnemyShockwave}, S::None},
        {"hack over mines", A::Hacktivist, 1, 0, true, 11, true, {}, S::EnemyMineHack},
        {"hack, enemy 10 ahead", A::Hacktivist, 1, 0, true, 10, true, {}, S::None},
        {"hack, no mines", A::Hacktivist, 1, 0, true, 30, false, {}, S::None},
    };
    const int unlockIds[] = {0, 3, 2, 1, 4}; // the save's chain numbers, in the bike's ability order
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialFixture::TearDown();
        TutorialFixture::SetUp();
        controlsPassed();
        for (S s : c.passedBefore) Prefs::setInt(tutorialPreferenceKey(s), 1);
        PlayerData& p = store->playerData;
        bool* flags[] = {&p.isHacktivistUnlocked, &p.isEmpUnlocked, &p.isTimeTravelUnlocked, &p.isShieldUnlocked,
                         &p.isMissileUnlocked};
        int* stocks[] = {&p.hacktivist, &p.emp, &p.timeTravel, &p.shield, &p.missile};
        for (int i = 0; i < 5; ++i) *stocks[i] = 0;
        const int a = int(c.ability);
        *flags[a] = true;
        *stocks[a] = c.stock;
        charges[size_t(a)] = c.charges;
        lit[size_t(a)] = c.lit;
        ASSERT_TRUE(store->isPowerupUnlocked(unlockIds[a]));
        enemyZ = c.enemyAhead < 0 ? -1000 : bikeZ + c.enemyAhead;
        minesAhead = c.mines;
        waitForLesson();
        EXPECT_EQ(t->currentState, c.expected);
    }
}

TEST_F(InGameTutorialTest, theMineHackStepPassesWhenNoMinesAreLeftAhead) {
    t->assignTutorial(S::EnemyMineHack);
    minesAhead = true;
    frames(2);
    EXPECT_EQ(t->currentState, S::EnemyMineHack);
    minesAhead = false;
    frames(1);
    EXPECT_EQ(Prefs::getInt("TutorialEnemyMineHack"), 1);
}

// Off the gameplay screen (the pause panel) the overlay goes and the step stays open and paused;
// back on it the overlay shows again and still holds the clock.
TEST_F(InGameTutorialTest, leavingTheGameplayScreenHidesTheOverlayAndKeepsTheStep) {
    waitForLesson();
    ASSERT_EQ(t->currentState, S::Touch);
    onGameplay = false;
    frames(1);
    EXPECT_FALSE(screen->gameObject().activeSelf());
    Time::setTimeScale(1); // as a screen switch does
    EXPECT_EQ(InGameTutorial::runTimeScale(), 0);
    seconds(5);
    EXPECT_EQ(t->currentState, S::Touch);
    onGameplay = true;
    frames(1);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    // Its pass still closes it, and the end of a run off the screen leaves the clock to the screens.
    onGameplay = false;
    t->passTutorial();
    EXPECT_EQ(t->currentState, S::None);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(InGameTutorial::runTimeScale(), 1);
}

TEST_F(InGameTutorialTest, aNewRunTakesBackAnOpenStepWithoutStoringIt) {
    controlsPassed();
    Prefs::setInt("TutorialBrake", 0);
    GameObject& brake = cluster->transform().find("buttonBrake")->gameObject();
    waitForLesson();
    ASSERT_EQ(t->currentState, S::Brake);
    t->withdrawTutorial();
    EXPECT_EQ(t->currentState, S::None);
    EXPECT_EQ(Prefs::getInt("TutorialBrake"), 0);
    EXPECT_EQ(brake.transform().parent(), &cluster->transform());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(t->currentDelayBeforeNextTutorial, kDelay);
}

} // namespace hl::test
