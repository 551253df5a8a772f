/*
 * Drives the garage screen through its click handlers and checks the widgets together with the
 * stored state behind them. The tests cover browsing, a purchase that succeeds, one that is
 * refused, and the list of abilities. Browsing moves the shown bike without touching the saved
 * choice; a purchase changes the balance, the owned bikes, the preference and the save file
 * together.
 */
#include "progression/SaveFileCodec.h"
#include "tests/ui/MenuFixture.h"

namespace hl {
namespace {

using GarageScreenTest = test::MenuFixture;

TEST_F(GarageScreenTest, browsingShowsTheLockAndPriceOfABikeNotOwnedAndWrapsAround) {
    start();
    ui->ToScreen(GameScreen::Garage);
    EXPECT_FALSE(garageScreen->iconLock->activeSelf());
    EXPECT_FALSE(garageScreen->buttonPurchase->activeSelf());

    // The shown bike goes from 0 to 1, which is not owned, so the lock and price replace the play
    // button and the upgrades are greyed out.
    garageScreen->OnClickNextHoverBike();
    EXPECT_EQ(garage->getHBID(), 1);
    EXPECT_EQ(garageScreen->hoverbikeName->text, "KESTREL");
    EXPECT_TRUE(garageScreen->iconLock->activeSelf());
    EXPECT_TRUE(garageScreen->buttonPurchase->activeSelf());
    EXPECT_EQ(garageScreen->buttonPurchaseCost->text, "1500");
    EXPECT_EQ(garageScreen->buttonPurchaseImage->sprite, "tooExpensive"); // 500 diamonds
    EXPECT_FALSE(garageScreen->buttonPlay->activeSelf());
    EXPECT_FALSE(garageScreen->buttonUpgrades[0]->interactable);
    EXPECT_EQ(garageScreen->textUpgrades[0]->color.r, 0.5f);
    EXPECT_EQ(Prefs::getInt("lastAvailableSelectedHoverBike"), 0); // browsing keeps the saved choice

    // Three more steps reach 4, the last bike; the next one wraps to 0, and one step back from
    // there wraps to 4 again.
    for (int i = 0; i < 3; ++i)
        garageScreen->OnClickNextHoverBike();
    EXPECT_EQ(garage->getHBID(), 4);
    garageScreen->OnClickNextHoverBike();
    EXPECT_EQ(garage->getHBID(), 0);
    EXPECT_FALSE(garageScreen->iconLock->activeSelf());
    garageScreen->OnClickPreviousHoverBike();
    EXPECT_EQ(garage->getHBID(), 4);

    // Back on the menu the last owned bike shows again, with the play button.
    ui->ToScreen(GameScreen::Menu);
    EXPECT_EQ(garage->getHBID(), 0);
    EXPECT_EQ(garageScreen->hoverbikeName->text, "SPARROW");
    EXPECT_TRUE(garageScreen->buttonPlay->activeSelf());
    EXPECT_TRUE(garageScreen->buttonUpgrades[0]->interactable);
}

TEST_F(GarageScreenTest, buyingABikeForExactlyTheBalanceSpendsItAllAndSavesTheBike) {
    start();
    // Exactly the price of bike 1, the edge where it is still affordable: 1500 - 1500 leaves 0. It
    // is set before the screen opens, so the price is judged against this balance.
    store->playerData.Diamonds = 1500;
    ui->ToScreen(GameScreen::Garage);
    garageScreen->OnClickNextHoverBike();
    EXPECT_EQ(garageScreen->buttonPurchaseImage->sprite, "affordable");
    garageScreen->OnClickPurchase();

    EXPECT_EQ(store->playerData.Diamonds, 0);
    EXPECT_EQ(mainMenu->diamonds->text, "0");
    EXPECT_FALSE(garageScreen->iconLock->activeSelf());
    EXPECT_FALSE(garageScreen->buttonPurchase->activeSelf());
    EXPECT_EQ(Prefs::getInt("lastAvailableSelectedHoverBike"), 1);
    EXPECT_EQ(garageScreen->lastAvailableSelectedHoverBike, 1);
    EXPECT_TRUE(audio->mainMenuAS->isPlaying());
    PlayerData saved;
    std::string why;
    // Decoded from disk, since the values in memory would look right even if the purchase had not
    // been saved.
    ASSERT_TRUE(decodeSaveFile(test::readFile(dir / SaveSerial::kFileName), saved, why)) << why;
    EXPECT_EQ(saved.hoverBikes[1], 1);
    EXPECT_EQ(saved.Diamonds, 0);
    std::string events = test::readFile(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("name":"Bike Purchased","parameters":{"Bike":"Kestrel"})"), std::string::npos)
        << events;

    // The new bike is the one the menu shows from now on.
    ui->ToScreen(GameScreen::Menu);
    // Returning to the menu went back to bike 0 in the browsing test; here it stays on 1 because
    // the purchase moved the saved choice.
    EXPECT_EQ(garage->getHBID(), 1);
    EXPECT_EQ(garageScreen->hoverbikeName->text, "KESTREL");
}

TEST_F(GarageScreenTest, aBikeTooExpensiveChangesOnlyThePurchaseButton) {
    start();
    ui->ToScreen(GameScreen::Garage);
    garageScreen->OnClickNextHoverBike();
    garageScreen->OnClickNextHoverBike(); // Viper, 4000
    // Browsing has already marked the bike as too expensive. Overwriting the sprite shows that the
    // click checks the balance again by itself.
    garageScreen->buttonPurchaseImage->sprite = "affordable";
    garageScreen->OnClickPurchase();
    EXPECT_EQ(garageScreen->buttonPurchaseImage->sprite, "tooExpensive");
    EXPECT_EQ(store->playerData.Diamonds, 500);
    EXPECT_EQ(store->playerData.hoverBikes[2], 0);
    // A refused purchase must leave no trace on disk, neither a save nor an analytics event.
    EXPECT_FALSE(std::filesystem::exists(dir / SaveSerial::kFileName));
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(garageScreen->iconLock->activeSelf());
}

TEST_F(GarageScreenTest, abilitiesFillTheirSlotsInOrderWithTheHacktivistAlwaysSecond) {
    struct Case {
        const char* what;
        float multiplier;
        int hacktivist, emp, timeTravel, shield, missile, headStart;
        std::vector<std::string> texts; // seven slots
    };
    // A multiplier of 1 and a count of 0 give no text. The hacktivist keeps the second slot even
    // when the first is empty; without it that slot is free, so in "first free slot" the EMP takes
    // slot 0 and the shield slot 1. 1.25 must show as 1.3, though printf would round that exact
    // half to 1.2.
    const Case cases[] = {
        {"hacktivist only", 1.0f, 2, 0, 0, 0, 0, 0, {"", "+2 Hactivist", "", "", "", "", ""}},
        {"no hacktivist", 1.5f, 0, 1, 0, 0, 0, 0, {"x1.5 Diamonds", "+1 EMP", "", "", "", "", ""}},
        {"a half rounds up", 1.25f, 0, 0, 0, 0, 0, 0, {"x1.3 Diamonds", "", "", "", "", "", ""}},
        {"first free slot",
         1.0f,
         0,
         1,
         0,
         3,
         0,
         250,
         {"+1 EMP", "+3 Shield", "250m Head Start", "", "", "", ""}},
        {"everything",
         2.0f,
         2,
         1,
         1,
         2,
         1,
         1000,
         {"x2.0 Diamonds", "+2 Hactivist", "+1 EMP", "+1 Time Travel", "+2 Shield", "+1 Missile",
          "1000m Head Start"}},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference into the store, so the edits below are what the screen reads. The cases
        // share one screen, so each load must also clear what the last one left: "+1 EMP" in the
        // second slot has to be gone in the case after it.
        HoverBikeUpgrades& bike = store->hoverBikeUpgrades[0];
        bike.diamondMultiplier = c.multiplier;
        bike.hacktivist = c.hacktivist;
        bike.emp = c.emp;
        bike.timeTravel = c.timeTravel;
        bike.shield = c.shield;
        bike.missile = c.missile;
        bike.headStart = c.headStart;
        garageScreen->loadHoverBikeSpecialAbilities();
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(garageScreen->abilitiesText[i]->text, c.texts[i]) << i;
            // An icon is on exactly when its slot has a text.
            EXPECT_EQ(garageScreen->abilitiesIcons[i]->enabled(), !c.texts[i].empty()) << i;
        }
    }
    // The screen still shows the last case, where all seven slots are filled: the head start is
    // last and the hacktivist second.
    EXPECT_EQ(garageScreen->abilitiesIcons[6]->sprite, "headstart");
    EXPECT_EQ(garageScreen->abilitiesIcons[1]->sprite, "hack");
}

} // namespace
} // namespace hl
