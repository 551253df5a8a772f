#include "tests/ride/AbilityFixture.h"

#include <gtest/gtest.h>

using namespace hl;
using Ability = Player::Ability;

namespace {

struct Stock {
    int gift, charges, stock;
};

// Where one use of `a` was paid from, as the drop in each source.
Stock pay_once(test::AbilityFixture& ride, Ability a, Stock before) {
    BikeAbilities& p = ride.abilities();
    int& gift = ride.run->gifts[a];
    int& charges = ride.run->charges[a];
    int (InGameData::*stock)() const = nullptr;
    void (InGameData::*add)(int) = nullptr;
    switch (a) {
    case Ability::TimeTravel:
        stock = &InGameData::getTimeTravelInventory, add = &InGameData::setTimeTravelInventory;
        break;
    case Ability::Emp:
        stock = &InGameData::getEmpInventory, add = &InGameData::setEmpInventory;
        break;
    default:
        ADD_FAILURE() << "no case for this ability";
        return {};
    }
    gift = before.gift;
    charges = before.charges;
    (ride.data->*add)(before.stock - (ride.data->*stock)());
    if (a == Ability::TimeTravel) p.startTimeTravel();
    else p.ActivateEMP();
    return {before.gift - gift, before.charges - charges, before.stock - (ride.data->*stock)()};
}

} // namespace

// Each use is paid by exactly one source: the level's gift in a level, then the bike's charges,
// then the saved stock; with nothing at all nothing is paid and nothing happens.
TEST(PlayerAbilities, payingTakesTheGiftThenTheChargesThenTheStock) {
    struct Case {
        int levelNo;
        Stock before, spent;
    };
    const Case cases[] = {
        {1, {1, 0, 0}, {1, 0, 0}}, {1, {1, 1, 1}, {1, 0, 0}}, {0, {0, 1, 0}, {0, 1, 0}},
        {1, {0, 1, 1}, {0, 1, 0}}, {0, {0, 0, 1}, {0, 0, 1}}, {1, {0, 0, 2}, {0, 0, 1}},
        {0, {0, 0, 0}, {0, 0, 0}},
    };
    for (Ability a : {Ability::TimeTravel, Ability::Emp})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "ability " << int(a) << " level " << c.levelNo << " before "
                                            << c.before.gift << "/" << c.before.charges << "/" << c.before.stock);
            test::AbilityFixture ride;
            ride.levelNo = c.levelNo;
            ride.startBareRun();
            const Stock spent = pay_once(ride, a, c.before);
            EXPECT_EQ(spent.gift, c.spent.gift);
            EXPECT_EQ(spent.charges, c.spent.charges);
            EXPECT_EQ(spent.stock, c.spent.stock);
            const bool paid = c.spent.gift + c.spent.charges + c.spent.stock == 1;
            EXPECT_EQ(a == Ability::TimeTravel ? ride.player().timeTravelling : ride.abilities().empActive(), paid);
            EXPECT_EQ(a == Ability::TimeTravel ? ride.player().counters()->timesUsed[hl::Ability::TimeTravel]
                                               : ride.player().counters()->timesUsed[hl::Ability::Emp],
                      paid ? 1 : 0);
        }
}

// A powerup still locked in the shop cannot draw on the stock; the level's gift and the bike's
// charges were given outright and pay whatever the unlock.
TEST(PlayerAbilities, theStockPaysOnlyForAnUnlockedPowerup) {
    struct Case {
        bool unlocked;
        Stock before, spent;
    };
    const Case cases[] = {
        {false, {0, 0, 2}, {0, 0, 0}}, {true, {0, 0, 2}, {0, 0, 1}},
        {false, {1, 0, 2}, {1, 0, 0}}, {false, {0, 1, 2}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << " before " << c.before.gift << "/"
                                        << c.before.charges << "/" << c.before.stock);
        test::AbilityFixture ride;
        ride.levelNo = 1;
        ride.data->playerData.isEmpUnlocked = c.unlocked;
        ride.startBareRun();
        const int usable = c.before.gift + c.before.charges + (c.unlocked ? c.before.stock : 0);
        ride.run->gifts[Ability::Emp] = c.before.gift;
        ride.run->charges[Ability::Emp] = c.before.charges;
        ride.data->setEmpInventory(c.before.stock);
        EXPECT_EQ(ride.abilities().abilityCount(Ability::Emp), usable);
        const Stock spent = pay_once(ride, Ability::Emp, c.before);
        EXPECT_EQ(spent.gift, c.spent.gift);
        EXPECT_EQ(spent.charges, c.spent.charges);
        EXPECT_EQ(spent.stock, c.spent.stock);
        EXPECT_EQ(ride.abilities().empActive(), usable > 0);
    }
}

// A sub-frame tap of an ability key or pad button fires it: abilities act on the press.
TEST(PlayerAbilities, aTapShorterThanAFrameFires) {
    for (bool pad : {false, true}) {
        test::AbilityFixture ride;
        ride.startBareRun();
        ride.run->charges[Ability::Emp] = 1;
        if (pad) {
            Input::feedControllerConnected(true);
            Input::feedControllerButton("leftshoulder", true);
            Input::feedControllerButton("leftshoulder", false);
        } else {
            ride.key("Q", true);
            ride.key("Q", false);
        }
        ride.step();
        EXPECT_TRUE(ride.abilities().empActive()) << pad;
        EXPECT_EQ(ride.run->charges[Ability::Emp], 0) << pad;
        Input::feedControllerConnected(false);
    }
}

// A gift counts as available whatever the level, and a use never takes the stock below nothing.
TEST(PlayerAbilities, aGiftOutsideALevelIsAvailableAndNeverOverdrawsTheStock) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->gifts[Ability::TimeTravel] = 1;
    EXPECT_TRUE(ride.abilities().abilityAvailable(Ability::TimeTravel));
    ride.abilities().startTimeTravel();
    EXPECT_TRUE(ride.player().timeTravelling);
    EXPECT_EQ(ride.data->getTimeTravelInventory(), 0);
    EXPECT_EQ(ride.run->gifts[Ability::TimeTravel], 0);
}

// One charge and two in stock: three jumps, the fourth does nothing; a press during a jump is
// ignored and costs nothing.
TEST(PlayerAbilities, jumpsSpendChargeThenStockAndAPressMidJumpCostsNothing) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[Ability::TimeTravel] = 1;
    ride.data->setTimeTravelInventory(2);
    for (int jump = 0; jump < 4; jump++) {
        const float z = ride.position().z;
        ride.abilities().startTimeTravel();
        ride.abilities().startTimeTravel(); // mid-jump
        ride.seconds(1.2f);
        if (jump < 3) EXPECT_GT(ride.position().z, z + 1000) << "jump " << jump;
        else EXPECT_LT(ride.position().z, z + 100);
    }
    EXPECT_EQ(ride.run->charges[Ability::TimeTravel], 0);
    EXPECT_EQ(ride.data->getTimeTravelInventory(), 0);
    EXPECT_EQ(ride.player().counters()->timesUsed[hl::Ability::TimeTravel], 3);
    EXPECT_EQ(ride.player().runResult().powerupTimeTravelTimesUsed, 3);
}

// The jump lands midway between the two lane markers nearest the bike, 1000 units on, with the
// fuel can and the spawner's later cans pushed as far; during it the bike touches nothing.
TEST(PlayerAbilities, timeTravelLandsBetweenLanesAndPushesTheFuelCans) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[Ability::TimeTravel] = 1;
    ride.bike->transform().setPosition({-3.5f, ride.position().y, ride.position().z});
    GameObject& can = ride.fuelCan(200);
    const float canZ = can.transform().position().z;
    const float z = ride.position().z;
    ride.abilities().startTimeTravel();
    EXPECT_FLOAT_EQ(can.transform().position().z, canZ + 1000);
    EXPECT_EQ(ride.fuel->fuelCollectiblePushDistance, 1000);
    EXPECT_FALSE(ride.bike->getComponent<BoxCollider>()->enabled());
    const float fuelBefore = ride.player().currentFuel;
    ride.seconds(0.5f);
    EXPECT_FLOAT_EQ(ride.player().currentFuel, fuelBefore);
    ride.seconds(0.6f);
    EXPECT_FALSE(ride.player().timeTravelling);
    EXPECT_TRUE(ride.bike->getComponent<BoxCollider>()->enabled());
    EXPECT_NEAR(ride.position().x, (-6.0f + -2.0f) / 2, 0.3f);
    EXPECT_GT(ride.position().z, z + 1000);
    EXPECT_LT(ride.position().z, z + 1000 + 40);
}

// A restart in the middle of a jump ends it: the bike steers and collides again.
TEST(PlayerAbilities, aRestartMidJumpEndsTheJump) {
    test::AbilityFixture ride;
    ride.startBareRun();
    ride.run->charges[Ability::TimeTravel] = 1;
    ride.abilities().startTimeTravel();
    ride.seconds(0.3f);
    ride.startRun();
    EXPECT_FALSE(ride.player().timeTravelling);
    EXPECT_TRUE(ride.bike->getComponent<BoxCollider>()->enabled());
    const float z = ride.position().z;
    ride.seconds(1);
    EXPECT_LT(ride.position().z, z + 100);
}

// The head start jumps an endless run to its distance with its banner, free and uncounted; a
// level never has one.
TEST(PlayerAbilities, theHeadStartJumpsEndlessRunsOnly) {
    for (int levelNo : {0, 1}) {
        SCOPED_TRACE(levelNo);
        test::AbilityFixture ride;
        ride.levelNo = levelNo;
        ride.data->hoverBikeUpgrades[0].headStart = 500;
        int banners = 0;
        ride.bike->events.headStart.connect([&] { banners++; });
        ride.startRun(false);
        ride.seconds(2.8f);
        EXPECT_EQ(banners, levelNo == 0 ? 1 : 0);
        if (levelNo == 0) EXPECT_GT(ride.position().z, 500);
        else EXPECT_LT(ride.position().z, 200);
        EXPECT_EQ(ride.player().counters()->timesUsed[hl::Ability::TimeTravel], 0);
        EXPECT_FALSE(ride.player().isHeadStart);
    }
}
