#include "tests/ui/FakeAdService.h"
#include "tests/ui/ShopFixture.h"
#include "ui/UpgradeCards.h"

namespace hl {
namespace {

using Levels = std::vector<int> PlayerData::*;

class UpgradeScreenTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        startShops();
        store->selectBike(0);
    }
    const std::string& cardText(int id) const { return cards.at(id)->upgradeLevel->text; }
};

// The price is the bike's table at the stat's level, whatever the stat; a tap while the upgrade
// plays buys nothing more; one diamond short changes nothing, on screen or on disk.
TEST_F(UpgradeScreenTest, anUpgradeCostsThePriceOfItsLevelOnceAndOneDiamondShortBuysNothing) {
    struct Case {
        int card;
        Levels levels;
        int level, diamonds;
        bool bought;
        const char* event; // none for burst time alone
    };
    const Case cases[] = {
        {0, &PlayerData::Acceleration, 0, 100, true, "Acceleration Upgrade"},
        {0, &PlayerData::Acceleration, 0, 99, false, nullptr},
        {1, &PlayerData::Speed, 2, 350, true, "Speed Upgrade"},
        {1, &PlayerData::Speed, 2, 349, false, nullptr},
        {9, &PlayerData::BulletDamage, 1, 200, true, "Gun Upgrade"},
        {10, &PlayerData::BurstTime, 3, 550, true, nullptr},
        {10, &PlayerData::BurstTime, 3, 549, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " with " + std::to_string(c.diamonds));
        PlayerData& p = store->playerData;
        for (Levels l : {&PlayerData::Acceleration, &PlayerData::Speed, &PlayerData::BulletDamage,
                         &PlayerData::BurstTime, &PlayerData::HeatSink})
            (p.*l)[0] = 0;
        (p.*c.levels)[0] = c.level;
        p.Diamonds = c.diamonds;
        store->setDiamondsInventory(0); // on disk as it stands
        const std::string bytes = saveBytes();
        const std::string eventsBefore = events();
        ui->ToScreen(GameScreen::Upgrades);
        frame();
        EXPECT_EQ(cards.at(c.card)->buttonImage->sprite, c.bought ? "affordable" : "tooExpensive");

        open(c.card);
        EXPECT_EQ(popUp->buttonImage->sprite, c.bought ? "affordable" : "tooExpensive");
        popUp->upgrade();
        popUp->upgrade();
        run(0.1f);
        popUp->upgrade();
        run(1);
        EXPECT_FALSE(popUpOpen());

        const int levelNow = (p.*c.levels)[0];
        if (!c.bought) {
            EXPECT_EQ(levelNow, c.level);
            EXPECT_EQ(p.Diamonds, c.diamonds);
            EXPECT_EQ(saveBytes(), bytes);
            EXPECT_EQ(events(), eventsBefore);
            ui->ToScreen(GameScreen::Menu);
            continue;
        }
        EXPECT_EQ(levelNow, c.level + 1);
        EXPECT_EQ(p.Diamonds, 0);
        const PlayerData disk = saved();
        EXPECT_EQ((disk.*c.levels)[0], c.level + 1);
        EXPECT_EQ(disk.Diamonds, 0);
        EXPECT_EQ(cardText(c.card), std::to_string(c.level + 2) + "/5");
        // The values land on the new level and the gains run down to nothing.
        const UpgradeCard* card = upgradeCard(c.card);
        for (int i = 0; i < card->lineCount; ++i) {
            EXPECT_EQ(popUp->totalUpgradePoints[i]->text, card->valueText(*store, i, Level::current)) << i;
            EXPECT_EQ(popUp->upgradePoints[i]->text, "0.0") << i;
        }
        const std::string written = events().substr(eventsBefore.size());
        if (c.event) {
            EXPECT_EQ(count(written, R"("name":")" + std::string(c.event) + "\""), 1u) << written;
            EXPECT_EQ(count(written, R"("To Level":)" + std::to_string(c.level + 1) + "}"), 1u) << written;
            EXPECT_EQ(count(written, R"("Bike":"Sparrow")"), 1u) << written;
        } else {
            EXPECT_EQ(count(written, "Upgrade\""), 0u) << written;
        }
        ui->ToScreen(GameScreen::Menu);
    }
}

TEST_F(UpgradeScreenTest, theGunCardRaisesItsThreeStatsEachWithinItsOwnTable) {
    PlayerData& p = store->playerData;
    p.Diamonds = 10000;
    p.HeatSink[0] = 4; // at the top, from the heat sink card
    ui->ToScreen(GameScreen::Upgrades);
    open(9);
    EXPECT_EQ(popUp->upgradePoints[1]->text, "+0.3");
    EXPECT_EQ(popUp->upgradePoints[2]->text, "0.0"); // nothing past the end of its table
    popUp->upgrade();
    run(1);
    EXPECT_EQ(p.BulletDamage[0], 1);
    EXPECT_EQ(p.BurstTime[0], 1);
    EXPECT_EQ(p.HeatSink[0], 4);
    EXPECT_EQ(p.Diamonds, 10000 - 100);
    EXPECT_EQ(saved().HeatSink[0], 4);
}

TEST_F(UpgradeScreenTest, aCardAtOrPastItsMaximumShowsNoPriceAndNeverBuys) {
    PlayerData& p = store->playerData;
    for (int level : {4, 9}) {
        SCOPED_TRACE(level);
        PlayerData loaded = p;
        loaded.Acceleration[0] = level;
        ASSERT_TRUE(store->readData(loaded)); // a save past the top comes in at the top
        level = 4;
        p.Diamonds = 100000;
        store->setDiamondsInventory(0);
        const std::string bytes = saveBytes();
        ui->ToScreen(GameScreen::Upgrades);
        frame();
        buttonUpgrade& card = *cards.at(0);
        EXPECT_FALSE(shown(card.buttonPurchase));
        EXPECT_EQ(card.cost->text, "");
        open(0);
        EXPECT_FALSE(shown(popUp->upgradeButton));
        EXPECT_EQ(popUp->upgradePoints[0]->text, "");
        EXPECT_EQ(popUp->cost->text, "");
        popUp->upgrade();
        run(1);
        EXPECT_EQ(p.Acceleration[0], level);
        EXPECT_EQ(p.Diamonds, 100000);
        EXPECT_EQ(saveBytes(), bytes);
        ui->ToScreen(GameScreen::Menu);
        popUp->closePopUp();
        run(1);
    }
    ui->ToScreen(GameScreen::Upgrades);
    p.Acceleration[0] = 4;
    store->setDiamondsInventory(-1); // a balance change refreshes the card within a frame
    frame();
    EXPECT_EQ(cardText(0), "5/5");
}

// The pop-up's values and gains in one decimal; speed as value x 3 - 2; heat sink as a fall; a
// value half-way between two decimals rounds away from zero.
TEST_F(UpgradeScreenTest, thePopUpWritesValuesAndGainsInTheirNumberFormats) {
    HoverBikeUpgrades& bike = store->hoverBikeUpgrades[0];
    bike.Speed = {40, 45, 50, 55, 60};
    bike.HeatSink = {2.0f, 1.5f, 1.2f, 1.1f, 1.0f};
    bike.BurstTime = {2.0f, 2.25f, 2.5f, 2.75f, 3.0f};
    struct Case {
        int card, line;
        const char *label, *value, *gain;
    };
    const Case cases[] = {
        {1, 0, "SPEED", "118.0", "+15.0"},
        {11, 0, "HEAT SINK", "2.0", "-0.5"},
        {9, 0, "BULLET DAMAGE", "10.0", "+1.0"},
        {9, 1, "BURST TIME", "2.0", "+0.3"},
        {9, 2, "HEAT SINK", "2.0", "-0.5"},
        {4, 0, "TURN RADIUS", "36.0", "+1.0"},
        {4, 1, "TURN SPEED", "80.0", "+5.0"},
        {8, 0, "ARMOR", "1", "+1"},
        {3, 0, "BRAKE", "1.5", "+0.2"},
    };
    ui->ToScreen(GameScreen::Upgrades);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + "." + std::to_string(c.line));
        open(c.card);
        EXPECT_EQ(popUp->upgradeTitle[c.line]->text, c.label);
        EXPECT_EQ(popUp->totalUpgradePoints[c.line]->text, c.value);
        EXPECT_EQ(popUp->upgradePoints[c.line]->text, c.gain);
    }
    store->playerData.BurstTime[0] = 1;
    open(10);
    EXPECT_EQ(popUp->totalUpgradePoints[0]->text, "2.3");
    EXPECT_EQ(popUp->upgradePoints[0]->text, "+0.3");
    EXPECT_EQ(popUp->upgradeTitle[1]->text, "");
}

// In the editor every ad is ready and rewards at once: with the timer past the show time the less
// upgraded of brake and handling is offered, and the watched video upgrades it without a debit.
TEST_F(UpgradeScreenTest, theFreeUpgradeIsOfferedOnTheLessUpgradedCardAndClaimedWithoutADebit) {
    PlayerData& p = store->playerData;
    p.Diamonds = 0;
    p.Handling[0] = 1;
    p.timeSinceLastFreeUpgradeOffer = 10;
    ui->ToScreen(GameScreen::Upgrades);
    frame();
    EXPECT_EQ(p.freeUpgradeOfferDecision, "BRAKE");
    EXPECT_TRUE(shown(cards.at(3)->buttonAd));
    EXPECT_FALSE(shown(cards.at(3)->buttonPurchase));
    EXPECT_EQ(cards.at(3)->cost->text, "");
    EXPECT_FALSE(shown(cards.at(4)->buttonAd));
    EXPECT_EQ(cards.at(4)->cost->text, "200");

    open(4);
    EXPECT_FALSE(shown(popUp->freeUpgradeButton));
    EXPECT_EQ(popUp->upgradeButton->anchoredPosition.x, 0);
    open(3);
    EXPECT_TRUE(shown(popUp->freeUpgradeButton));
    EXPECT_EQ(popUp->upgradeButton->anchoredPosition.x, -200);
    popUp->freeUpgrade();
    popUp->freeUpgrade();
    run(1);
    EXPECT_FALSE(popUpOpen());
    EXPECT_EQ(p.Brake[0], 1);
    EXPECT_EQ(p.Diamonds, 0);
    EXPECT_EQ(p.freeUpgradeOfferDecision, "");
    EXPECT_TRUE(p.freeUpgradeClaimed);
    EXPECT_EQ(p.timeSinceLastFreeUpgradeOffer, 0);
    const PlayerData disk = saved();
    EXPECT_EQ(disk.Brake[0], 1);
    EXPECT_EQ(disk.freeUpgradeOfferDecision, "");
    EXPECT_EQ(cardText(3), "2/5");
    EXPECT_FALSE(shown(cards.at(3)->buttonAd));
    EXPECT_EQ(cards.at(3)->cost->text, "200");
}

TEST_F(UpgradeScreenTest, anOfferForAStatAtItsMaximumIsNeverShownAndStaysPending) {
    PlayerData& p = store->playerData;
    p.Brake[0] = 4;
    p.freeUpgradeOfferDecision = "BRAKE";
    p.timeSinceLastFreeUpgradeOffer = 100;
    ui->ToScreen(GameScreen::Upgrades);
    frame();
    EXPECT_FALSE(shown(cards.at(3)->buttonAd));
    EXPECT_FALSE(shown(cards.at(4)->buttonAd));
    open(3);
    EXPECT_FALSE(shown(popUp->freeUpgradeButton));
    popUp->freeUpgrade();
    run(1);
    EXPECT_EQ(p.Brake[0], 4);
    EXPECT_EQ(p.freeUpgradeOfferDecision, "BRAKE");
}

// On a phone the video may end any way: only its end pays; a skip or a failure closes the pop-up
// and keeps the offer for later.
TEST_F(UpgradeScreenTest, onAPhoneOnlyAFinishedVideoGrantsTheFreeUpgrade) {
    test::FakeAdService service;
    ads->setService(&service);
    Application::setPlatform(RuntimePlatform::Android);
    ads->start();
    service.ready.insert("freeUpgrade");
    struct Case {
        ShowResult result;
        int brake;
        const char* offer;
    };
    PlayerData& p = store->playerData;
    for (auto c : {Case{ShowResult::Skipped, 0, "BRAKE"}, Case{ShowResult::Failed, 0, "BRAKE"},
                   Case{ShowResult::Finished, 1, ""}}) {
        SCOPED_TRACE(showResultName(c.result));
        p.Brake[0] = 0;
        p.Diamonds = 50;
        p.freeUpgradeOfferDecision = "BRAKE";
        ui->ToScreen(GameScreen::Upgrades);
        open(3);
        ASSERT_TRUE(shown(popUp->freeUpgradeButton));
        popUp->freeUpgrade();
        popUp->freeUpgrade(); // a second press while the video plays shows nothing more
        EXPECT_EQ(service.shows.size(), 1u);
        service.shows.clear();
        service.end("freeUpgrade", c.result);
        run(1);
        EXPECT_FALSE(popUpOpen());
        EXPECT_EQ(p.Brake[0], c.brake);
        EXPECT_EQ(p.Diamonds, 50);
        EXPECT_EQ(p.freeUpgradeOfferDecision, c.offer);
        EXPECT_EQ(cards.at(3)->buttonAd->activeSelf(), *c.offer != '\0');
        ui->ToScreen(GameScreen::Menu);
    }
    EXPECT_EQ(saved().Brake[0], 1);
    Application::setPlatform(RuntimePlatform::Editor);
    ads->setService(nullptr); // the service goes before the scene
}

} // namespace
} // namespace hl
