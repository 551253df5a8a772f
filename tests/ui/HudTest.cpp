/*
 * Drives the in-run HUD's components from values set by hand and reads back the fills, texts,
 * colours and transforms they produce. The fixture starts the menus, then hands the screens a bike
 * whose update is off, so its numbers change only when a test or an ability call changes them. A
 * test typically adds a component under the gameplay panel, points it at the bike, the store or
 * the run owner, then steps frames or calls it directly. Static helpers are checked without
 * building a component.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "ride/BikeAbilities.h"
#include "ride/Player.h"
#include "services/Settings.h"
#include "tests/ui/MenuFixture.h"
#include "ui/HudAbilityButtons.h"
#include "ui/HudBars.h"
#include "ui/HudCountdown.h"
#include "ui/HudDiamonds.h"
#include "ui/HudDump.h"
#include "ui/HudHealthBars.h"
#include "ui/HudMirror.h"
#include "ui/HudReadouts.h"
#include "ui/HudSparkle.h"
#include "ui/HudWantedLevel.h"

namespace hl {
namespace {

// The HUD's components on the run's panel over a bike that only holds its values (its own update
// is off).
class HudTest : public test::MenuFixture {
protected:
    // The order matters: start() creates the screens that setBike() writes into, so the bike can
    // only be handed over afterwards. The abilities component is given the bike explicitly and
    // sits on the same object.
    void SetUp() override {
        MenuFixture::SetUp();
        start();
        GameObject& bikeGo = scene.createObject("Bike");
        bike = &bikeGo.addComponent<Player>();
        bikeGo.addComponent<BikeAbilities>().bike.reset(bike);
        bike->setEnabled(false);
        setBike(bike);
    }
    // The fixture builds this panel switched off, so tests whose components must live through
    // frames switch it on first.
    Transform& hudPanel() { return panel(GameScreen::Gameplay).transform(); }
    // Makes a fresh object on every call, so two calls with the same name give two separate
    // components. Without a parent the object goes under the gameplay panel.
    template <class T> T& add(const char* name, Transform* parent = nullptr) {
        return ui::createUiObject(scene, name, parent ? parent : &hudPanel()).gameObject().addComponent<T>();
    }
    Player* bike = nullptr;
};

TEST_F(HudTest, eachBarFollowsItsValueOfTheBikeAsAShareOfItsMaximum) {
    bike->fuel = 8000, bike->currentFuel = 2000;
    bike->health = 200, bike->currentHealth = 150;
    bike->armorHealth = 0, bike->currentArmorHealth = 0;    // no armour: an empty bar, not a division by zero
    bike->tuning.boostTime = 3, bike->currentBoostTime = 4; // over the top shows full
    bike->burstTime = 2, bike->currentBurstTime = 0.5f;     // a quarter of the burst left: hot
    struct Row {
        BarType type;
        float fill;
    };
    // Fuel is 2000 / 8000 = 0.25 and health 150 / 200 = 0.75. Boost would be 4 / 3 and is capped
    // at 1. Heat runs the other way: 0.5 / 2 leaves 0.25 of the burst, so the bar shows 1 - 0.25 =
    // 0.75.
    const Row rows[] = {{BarType::fuel, 0.25f},
                        {BarType::health, 0.75f},
                        {BarType::armor, 0},
                        {BarType::boost, 1},
                        {BarType::heat, 0.75f}};
    ui->setCurrentScreen(GameScreen::Gameplay);
    hudPanel().gameObject().setActive(true);
    for (const Row& r : rows) {
        auto& fill = add<ui::Image>("Fill");
        auto& bar = fill.gameObject().addComponent<CanvasBar>();
        bar.barType = r.type;
        bar.player.reset(bike);
        // One frame has to be enough for the bar to write its fill, and value() must agree with
        // what the image shows.
        frame();
        EXPECT_FLOAT_EQ(fill.fillAmount, r.fill) << int(r.type);
        EXPECT_FLOAT_EQ(bar.value(), r.fill);
    }
    // Damage: the health bar follows the next frame.
    auto& fill = add<ui::Image>("Fill");
    // This is a second health bar; the one from the loop stays in the scene and reads the same
    // bike. 50 of 200 gives 0.25.
    auto& health = fill.gameObject().addComponent<CanvasBar>();
    health.barType = BarType::health;
    health.player.reset(bike);
    bike->currentHealth = 50;
    frame();
    EXPECT_FLOAT_EQ(fill.fillAmount, 0.25f);

    // The dump's fills are the bars' own.
    Json dump;
    // The bars added in the loop are still there, which is where the dump gets fuel and heat from.
    writeHudSection(scene, dump);
    EXPECT_FLOAT_EQ(dump["fuel"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(dump["heat"].get<float>(), 0.75f);
    EXPECT_FLOAT_EQ(dump["health"].get<float>(), 0.25f); // both health bars follow the bike
}

// A locked powerup's stock neither shows its button nor pays; the bike's own charge does both, and
// the count shows only what can pay.
TEST_F(HudTest, anAbilityButtonShowsAndLightsOnlyForUsesThatCanPay) {
    hudPanel().gameObject().setActive(true);
    auto& buttons = add<HudAbilityButtons>("Abilities");
    buttons.inGameData.reset(store);
    buttons.player.reset(bike);
    // The ability's number is the index into both the button and the feedback arrays, so the two
    // must be filled at the same slot.
    const int tt = int(Player::Ability::TimeTravel);
    buttons.buttons[size_t(tt)].reset(&add<ui::Image>("timeTravel"));
    buttons.feedbacks[size_t(tt)].reset(&add<ui::Text>("timeTravelFeedback"));
    // Using an ability has to refresh the counts through this signal: after startTimeTravel()
    // below, the test makes no update call of its own.
    bike->abilities()->abilityUsed.connect([&] { buttons.updateInventoryVisuals(); });
    auto shown = [&] { return buttons.buttons[size_t(tt)]->gameObject().activeSelf(); };
    // The setter takes a change, not a total: a stock of 3 would get 1 - 3 = -2 and end at 1. The
    // stock is therefore 1 whatever the store began with.
    store->setTimeTravelInventory(1 - store->getTimeTravelInventory());
    store->playerData.isTimeTravelUnlocked = false;
    buttons.updateInventoryVisuals();
    frame();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(buttons.lit(tt));
    EXPECT_EQ(buttons.feedbacks[size_t(tt)]->text, "0");

    // With one charge and one locked item the count must read 1, not 2, because the locked stock
    // is left out of the sum.
    runOwner->charges[hl::Ability::TimeTravel] = 1;
    buttons.updateInventoryVisuals();
    frame();
    EXPECT_TRUE(shown());
    EXPECT_EQ(buttons.feedbacks[size_t(tt)]->text, "1");
    EXPECT_TRUE(buttons.lit(tt));
    EXPECT_EQ(buttons.buttons[size_t(tt)]->color, buttons.litColor);

    // The charge pays, so the count drops from 1 to 0 and the button goes dark and hides, although
    // the store still holds an item.
    bike->abilities()->startTimeTravel();
    frame();
    EXPECT_EQ(runOwner->charges[hl::Ability::TimeTravel], 0);
    EXPECT_EQ(store->getTimeTravelInventory(), 1); // the locked stock is kept
    EXPECT_EQ(buttons.feedbacks[size_t(tt)]->text, "0");
    EXPECT_FALSE(buttons.lit(tt));
    EXPECT_FALSE(shown());

    // Unlocked in the shop: the stock shows and can pay.
    store->playerData.isTimeTravelUnlocked = true;
    // No charge is left by now, so the 1 shown comes from the stock alone.
    buttons.updateInventoryVisuals();
    frame();
    EXPECT_TRUE(shown());
    EXPECT_EQ(buttons.feedbacks[size_t(tt)]->text, "1");
}

TEST_F(HudTest, theShieldAndMissileButtonsStayDimWithoutASentientAhead) {
    // Shield and missile are charged so that a missing charge cannot be why they are refused. The
    // EMP, charged the same way, is usable at once; Hacktivist gets no charge here.
    runOwner->charges[hl::Ability::Shield] = 1, runOwner->charges[hl::Ability::Missile] = 1, runOwner->charges[hl::Ability::Emp] = 1;
    EXPECT_FALSE(HudAbilityButtons::usable(*bike, int(Player::Ability::Shield)));
    EXPECT_FALSE(HudAbilityButtons::usable(*bike, int(Player::Ability::Missile)));
    EXPECT_FALSE(HudAbilityButtons::usable(*bike, int(Player::Ability::Hacktivist)));
    EXPECT_TRUE(HudAbilityButtons::usable(*bike, int(Player::Ability::Emp)));
}

TEST_F(HudTest, leftHandedMirroringMovesEachElementToTheOtherSideAndBack) {
    struct Row {
        float anchor, pivot, x;
        float mirroredAnchor, mirroredPivot;
    };
    // Mirroring takes anchor and pivot to one minus themselves and negates x: anchor 0.3 with x 10
    // becomes 0.7 with x -10. The last row is centred and must come out unchanged. Heights are
    // never mirrored.
    const Row rows[] = {
        {0, 0, 48, 1, 1}, {1, 1, -200, 0, 0}, {0.3f, 0.5f, 10, 0.7f, 0.5f}, {0.5f, 0.5f, 0, 0.5f, 0.5f}};
    hudPanel().gameObject().setActive(true);
    Transform& cluster = *hudPanel().child(0);
    for (const Row& r : rows) {
        // Every row starts right-handed, so the element is laid out and given its component before
        // any mirroring applies.
        Settings::setLeftHanded(false);
        ui::RectTransform& rect = ui::createUiObject(scene, "Element", &cluster);
        rect.anchorMin = rect.anchorMax = {r.anchor, 0.25f};
        rect.pivot = {r.pivot, 0};
        rect.anchoredPosition = {r.x, 64};
        auto& element = rect.gameObject().addComponent<GameScreenUIElement>();
        element.flipSprite = true;
        Settings::setLeftHanded(true);
        // apply() is called directly, so the result is checked without stepping a frame.
        element.apply();
        EXPECT_FLOAT_EQ(rect.anchorMin.x, r.mirroredAnchor) << r.anchor;
        EXPECT_FLOAT_EQ(rect.anchorMax.x, r.mirroredAnchor);
        EXPECT_FLOAT_EQ(rect.pivot.x, r.mirroredPivot);
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(-r.x, 64));
        EXPECT_EQ(rect.anchorMin.y, 0.25f);
        EXPECT_EQ(rect.transform().localScale(), glm::vec3(-1, 1, 1));
        Settings::setLeftHanded(false);
        // Going back is compared exactly, not approximately, so repeated switching must not let an
        // element drift from its authored place. The flipped sprite's scale returns to 1 as well.
        element.apply();
        EXPECT_EQ(rect.anchorMin, glm::vec2(r.anchor, 0.25f));
        EXPECT_EQ(rect.pivot, glm::vec2(r.pivot, 0));
        EXPECT_EQ(rect.anchoredPosition, glm::vec2(r.x, 64));
        EXPECT_EQ(rect.transform().localScale(), glm::vec3(1));
    }
}

TEST_F(HudTest, theWantedLevelPulsesOnlyWhenItChanges) {
    auto& wanted = add<HudWantedLevel>("Wanted");
    for (int i = 0; i < HudWantedLevel::kChevrons; ++i)
        wanted.chevrons[size_t(i)].reset(&add<ui::Image>("star"));
    wanted.heat.reset(&add<ui::Text>("heat"));
    // The icon that pulses is the component's own object, which is why the scale is read from
    // wanted.transform() below.
    wanted.heatIcon.reset(&wanted.gameObject());
    wanted.displayHeat(1);
    // Gives the pulse from the first heat time to end, so that the next one starts from rest.
    run(1);
    // Heat 3 lights the chevrons at indices 0 to 2, so index 2 is the last lit one and index 3 the
    // first unlit.
    wanted.displayHeat(3);
    EXPECT_EQ(wanted.heat->text, "3");
    EXPECT_EQ(wanted.chevrons[2]->color, wanted.litColor);
    EXPECT_EQ(wanted.chevrons[3]->color, wanted.unlitColor);
    // A pulse has two legs of tweenTime each: out to its largest scale, then back to 1. The extra
    // 0.1 s below carries the second leg safely past its end.
    run(wanted.tweenTime);
    EXPECT_GT(wanted.transform().localScale().x, 1.5f);
    run(wanted.tweenTime + 0.1f);
    EXPECT_EQ(wanted.transform().localScale(), glm::vec3(1));
    const int pulses = wanted.pulses();
    // Showing the same heat again must neither count as a pulse nor disturb the scale.
    wanted.displayHeat(3);
    EXPECT_EQ(wanted.pulses(), pulses);
    EXPECT_EQ(wanted.transform().localScale(), glm::vec3(1));
}

TEST_F(HudTest, theReadoutsShowSpeedNeverBelowZeroAndTheDistance) {
    // -5 * 3.6 is -18 and is held at 0. 10.99 * 3.6 is about 39.56 and shows as 39, so the
    // fraction is cut off, not rounded.
    EXPECT_EQ(Speedometer::kmhOf(-5, 3.6f), 0);
    EXPECT_EQ(Speedometer::kmhOf(10.99f, 3.6f), 39);
    hudPanel().gameObject().setActive(true);
    auto& dist = add<ui::Text>("distance");
    dist.gameObject().addComponent<DistanceTravelled>().player.reset(bike);
    bike->counters()->distanceTravelled = 1234;
    frame();
    EXPECT_EQ(dist.text, "1234m");
    char buf[32];
    // 0.02 s is 20 ms a frame, and 1 / 0.02 gives 50 frames a second.
    FPSDisplay::format(0.02f, buf, sizeof buf);
    EXPECT_STREQ(buf, "20.0 ms (50 fps)");
}

TEST_F(HudTest, moreDiamondsThanFlyingIconsReuseTheOldestAndEachLandsHome) {
    hudPanel().gameObject().setActive(true);
    auto& counter = add<ui::Image>("DiamondIcon");
    auto& flight = counter.gameObject().addComponent<HudDiamondFlight>();
    for (int i = 0; i < 3; ++i) {
        ui::RectTransform& icon = ui::createUiObject(scene, "FlyingDiamond", &counter.transform());
        icon.gameObject().addComponent<DiamondCollectionAnimation>();
        // An icon rests switched off; a flight switches it on and its landing switches it off
        // again.
        icon.gameObject().setActive(false);
        flight.dcaRectTransforms.emplace_back(&icon);
    }
    hud->diamondFlight.reset(&flight);
    // Four diamonds over three icons use slots 0, 1, 2 and then 0 again, which leaves the next
    // index at 1. Slot 0 is restarted in mid-flight and so is back at its starting scale of 2.
    for (int n = 1; n <= 4; ++n)
        hud->showDiamondsCollected(n);
    EXPECT_EQ(flight.dcaIndex, 1);
    EXPECT_TRUE(flight.dcaRectTransforms[0]->gameObject().activeSelf());
    EXPECT_EQ(flight.dcaRectTransforms[0]->transform().localScale(), glm::vec3(2, 2, 1));
    run(0.3f);
    for (auto& icon : flight.dcaRectTransforms)
        EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(HudTest, aVehicleShowsAHealthBarOnlyWhenDamagedAndNotWrecked) {
    // Both ends are excluded: full health and a wreck show nothing, while the slightest damage
    // does.
    EXPECT_FALSE(HudHealthBars::showsBar(1));
    EXPECT_FALSE(HudHealthBars::showsBar(0));
    EXPECT_TRUE(HudHealthBars::showsBar(0.99f));
}

TEST_F(HudTest, theHeadStartBannerSweepsAcrossAndWaitsOffScreen) {
    auto& banner = ui::createUiObject(scene, "headStart", &hudPanel());
    banner.anchoredPosition = {0, 200};
    banner.gameObject().setActive(false);
    hud->headStart.reset(&banner);
    // The sweep places the banner at its parking spot on one side at once, whatever x it had, and
    // keeps its height of 200.
    hud->headStartAnimation();
    EXPECT_TRUE(banner.gameObject().activeSelf());
    EXPECT_EQ(banner.anchoredPosition.x, RunHud::kBannerParkX);
    run(0.7f);
    EXPECT_NEAR(banner.anchoredPosition.x, 0, 120); // shaking about the middle
    // 2.1 s after the start the banner is parked on the opposite side. It stays active there, out
    // of view by position alone.
    run(1.4f);
    EXPECT_EQ(banner.anchoredPosition, glm::vec2(-RunHud::kBannerParkX, 200));
    EXPECT_TRUE(banner.gameObject().activeSelf());
}

TEST_F(HudTest, resumingFromThePauseCountsDownWithTheRunFrozenThenRides) {
    // The panel has to be off beforehand, because the countdown begins when resuming from the
    // pause switches it on.
    hudPanel().gameObject().setActive(false);
    auto& countdown = add<HudResumeCountdown>("ResumeCountdown");
    countdown.countdown.reset(&add<ui::Text>("countdown", &countdown.transform()));
    countdown.screens.reset(ui);
    ui->setCurrentScreen(GameScreen::Pause);
    Time::setTimeScale(0);
    runFlow->onClickResume();
    frame();
    EXPECT_TRUE(countdown.counting());
    EXPECT_EQ(countdown.countdown->text, "3");
    EXPECT_TRUE(countdown.countdown->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(runOwner->running()); // no input, nothing of the run moves
    // The count runs in real time, as the time scale is still 0. After 1.5 s of 3, 1.5 s remain
    // and show as 2, rounded up.
    run(1.5f);
    EXPECT_EQ(countdown.countdown->text, "2");
    EXPECT_FALSE(runOwner->running());
    // 3.1 s have now passed in total, just beyond the count of 3, so time and the run must both be
    // moving again.
    run(1.6f);
    EXPECT_FALSE(countdown.counting());
    EXPECT_FALSE(countdown.countdown->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(runOwner->running());

    // Opening the HUD from anywhere but the pause counts nothing; a restart while counting rides at once.
    hudPanel().gameObject().setActive(false);
    // The pause is no longer the screen being left, so the same switching on of the panel starts
    // no count.
    hudPanel().gameObject().setActive(true);
    EXPECT_FALSE(countdown.counting());
    // No frame passes between the two calls, so cancel() itself must bring the time scale back to
    // 1.
    countdown.begin();
    countdown.cancel();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(runOwner->running());
}

TEST_F(HudTest, aPickupsSparkleRidesWithTheBikeOnlyWhilePlaying) {
    GameObject& fx = scene.createObject("Flash");
    auto& ps = fx.addComponent<ParticleSystem>();
    auto& sparkle = fx.addComponent<CollectionParticle>();
    sparkle.target.reset(&bike->gameObject());
    // Stops the effect explicitly, so the first check does not depend on whether a new particle
    // system starts out playing.
    ps.stop();
    bike->transform().setPosition({2, 0, 50});
    frame();
    EXPECT_EQ(fx.transform().position(), glm::vec3(0)); // a stopped sparkle stays put
    ps.play();
    frame();
    EXPECT_EQ(fx.transform().position(), glm::vec3(2, 0, 50));
    // The effect must land on the bike's position in the same frame, with no lag or smoothing,
    // each time the bike moves.
    bike->transform().setPosition({2, 0, 60});
    frame();
    EXPECT_EQ(fx.transform().position(), glm::vec3(2, 0, 60));
}

} // namespace
} // namespace hl
