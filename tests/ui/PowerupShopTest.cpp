/*
 * Checks the powerup shop from the player's side: what the cards say along the unlock chain, what
 * buying costs and saves, and how a finished run unlocks the next powerup. The tests write
 * progress straight into the store's player data, open the screen or end a run, and compare the
 * cards, the notice and the save file with it. Screens are left and entered again between cases so
 * that the cards are filled from the new state.
 */
#include "ride/Player.h"
#include "tests/ui/ShopFixture.h"

namespace hl {
namespace {

class PowerupShopTest : public test::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        startShops();
    }
    // Gives the unlock flag of powerup `id` in chain order: 0 hacktivist, 1 shield, 2 time travel,
    // 3 EMP, 4 missile. The pointer leads into the live player data, so writing through it changes
    // progress at once. `id` must be 0 to 4.
    bool* flag(int id) {
        PlayerData& p = store->playerData;
        bool* flags[] = {&p.isHacktivistUnlocked, &p.isShieldUnlocked, &p.isTimeTravelUnlocked, &p.isEmpUnlocked,
                         &p.isMissileUnlocked};
        return flags[id];
    }
};

// Along the chain hacktivist, shield, time travel, EMP, missile: the next one to unlock counts the
// metres left, the ones after it name what they wait for, in capitals and greyed.
TEST_F(PowerupShopTest, lockedCardsShowTheChainAndUnlockedOnesTheirPriceAndStock) {
    struct Case {
        int unlocked, gathered; // powerups unlocked from the start of the chain; metres gathered
        std::vector<std::string> instructions;
    };
    // The metres shown are the powerup's distance less those gathered: 400 gathered leaves the
    // shield 2100 of its 2500, and 11999 leaves the missile 1 of 12000. Empty strings stand for
    // unlocked cards, whose instruction text is not compared.
    const Case cases[] = {
        {0, 0, {"UNLOCKS AT 1000 METERS", "REQUIRES HACKTIVIST", "REQUIRES SHIELD", "REQUIRES TIME TRAVEL",
                "REQUIRES SHOCKWAVE"}},
        {1, 400, {"", "UNLOCKS AT 2100 METERS", "REQUIRES SHIELD", "REQUIRES TIME TRAVEL", "REQUIRES SHOCKWAVE"}},
        {4, 11999, {"", "", "", "", "UNLOCKS AT 1 METERS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        // Unlocks a run of powerups from the start of the chain; with 1, only id 0 is unlocked and
        // id 1 is the next to earn.
        for (int id = 0; id < 5; ++id)
            *flag(id) = id < c.unlocked;
        store->playerData.powerupUnlockDistanceTravelled = c.gathered;
        ui->ToScreen(GameScreen::Powerups);
        for (int id = 0; id < 5; ++id) {
            SCOPED_TRACE(id);
            const Powerup& card = *powerups[id];
            const bool locked = id >= c.unlocked;
            EXPECT_EQ(card.title->text, store->getPowerupTitle(id));
            EXPECT_EQ(card.unlockInstruction->gameObject().activeSelf(), locked);
            EXPECT_EQ(shown(card.purchaseButton), !locked);
            EXPECT_EQ(card.avatar->color, locked ? card.lockedColor : card.unlockedColor);
            EXPECT_EQ(card.description->color, locked ? card.lockedColor : card.unlockedColor);
            if (locked) {
                EXPECT_EQ(card.unlockInstruction->text, c.instructions[size_t(id)]);
                EXPECT_EQ(card.inventory->text, "0");
                EXPECT_EQ(card.cost->text, "");
            } else {
                EXPECT_EQ(card.inventory->text, std::to_string(store->getPowerupInventory(id)));
                EXPECT_EQ(card.cost->text, std::to_string(store->getPowerupCost(id)));
            }
            // The dump says what the card shows: its description, its price only while it can be
            // bought, and whether the unlock instruction is up.
            Json texts, visible;
            // Fills one object with texts and one with visibility, both keyed by the card's name
            // and the field.
            UpgradeScreen::writeTexts(texts, visible);
            const std::string owner = "Powerup" + std::to_string(id);
            EXPECT_EQ(texts.value(owner + ".description", "?"), card.description->text);
            EXPECT_EQ(texts.contains(owner + ".cost"), !locked);
            if (!locked) {
                EXPECT_EQ(texts[owner + ".cost"], card.cost->text);
            }
            // The fallback is the opposite of what is expected, so a missing key fails the check
            // instead of passing unnoticed.
            EXPECT_EQ(visible.value(owner + ".unlockInstruction", !locked), locked);
        }
        ui->ToScreen(GameScreen::Menu);
    }
}

// Each unit held raises the next one's price; the last diamond buys, one short buys nothing.
TEST_F(PowerupShopTest, buyingAUnitRaisesThePriceOfTheNextAndOneShortBuysNothing) {
    struct Case {
        int id, stock;
        // With 5 hacktivists held, the next costs 50 + 5 x 25 = 175, then 200 and 225. With 4 time
        // travels held, the next costs 100 + 4 x 200 = 900, then 1100.
        std::vector<int> prices; // of the units bought in turn
    };
    // Hacktivist: 50 + n x 25; time travel: 100 + n x 200.
    for (auto c : {Case{0, 5, {175, 200, 225}}, Case{2, 4, {900, 1100}}}) {
        SCOPED_TRACE(c.id);
        for (int id = 0; id < 5; ++id)
            *flag(id) = true;
        // The call takes a change, not a new total, so the difference from the present stock is
        // passed to arrive at exactly c.stock.
        store->setPowerupInventory(c.id, c.stock - store->getPowerupInventory(c.id));
        int total = 0;
        for (int price : c.prices)
            total += price;
        // The balance is the exact sum, 600 for the hacktivist case and 2000 for time travel, so
        // the last purchase spends the last diamond.
        store->playerData.Diamonds = total;
        ui->ToScreen(GameScreen::Powerups);
        Powerup& card = *powerups[c.id];
        for (size_t i = 0; i < c.prices.size(); ++i) {
            EXPECT_EQ(card.cost->text, std::to_string(c.prices[i]));
            EXPECT_EQ(card.buttonImage->sprite, "affordable");
            shop->purchasePowerup(c.id);
            frame(); // the card follows the balance
            EXPECT_EQ(store->getPowerupInventory(c.id), c.stock + int(i) + 1);
            EXPECT_EQ(card.inventory->text, std::to_string(c.stock + int(i) + 1));
        }
        EXPECT_EQ(store->playerData.Diamonds, 0);
        EXPECT_EQ(card.buttonImage->sprite, "tooExpensive");
        // Nothing here asks for a save, so finding the new balance and stock on disk shows that
        // the purchase itself wrote them.
        const PlayerData disk = saved();
        EXPECT_EQ(disk.Diamonds, 0);
        EXPECT_EQ(disk.timeTravel, store->playerData.timeTravel);
        EXPECT_EQ(disk.hacktivist, store->playerData.hacktivist);

        // The whole file is compared, so a refused purchase may not change anything in the save,
        // not just the stock.
        const std::string bytes = saveBytes();
        const int stock = store->getPowerupInventory(c.id);
        shop->purchasePowerup(c.id);
        frame();
        EXPECT_EQ(store->getPowerupInventory(c.id), stock);
        EXPECT_EQ(saveBytes(), bytes);
        ui->ToScreen(GameScreen::Menu);
    }
}

// The run's distance is gathered; reaching the next one's distance unlocks it, and a second later
// the notice names it.
TEST_F(PowerupShopTest, aRunThatUnlocksAPowerupAnnouncesItByName) {
    Player& bike = scene.createObject("Bike").addComponent<Player>();
    bike.setEnabled(false);
    // Carries the end of the ride to the progress code; without this link the distance would never
    // be gathered.
    bike.events.ended.connect([this](const RunResult& run) { finishRun(run); });
    setBike(&bike);
    *flag(0) = true;
    store->playerData.powerupUnlockDistanceTravelled = 1000;
    struct Case {
        int distance;
        bool announced;
        const char* name;
    };
    // Shield needs 2500 metres. 1000 + 1400 = 2400 is short, 100 more reaches it, and the 3000 of
    // the last ride then count towards time travel without reaching it.
    for (auto c : {Case{1400, false, ""}, Case{100, true, "Shield"}, Case{3000, false, ""}}) {
        SCOPED_TRACE(c.distance);
        // Each case is a ride of its own. The reason and the distance are set after this call, so
        // starting the ride cannot clear them.
        bike.GameplayStarted();
        bike.gameOverReason = Player::kOutOfFuel;
        ui->setCurrentScreen(GameScreen::Gameplay);
        // Emptied so that a name left from an earlier notice cannot pass for a new one; the last
        // case expects it to stay empty.
        unlocked->powerupName->text.clear();
        bike.counters()->distanceTravelled = float(c.distance);
        bike.showGameOver();
        // Long enough for the notice, which comes a second after the end of the ride.
        run(1.5f);
        EXPECT_EQ(active(GameScreen::PowerupUnlocked), c.announced);
        EXPECT_EQ(unlocked->powerupName->text, c.name);
        ui->closePopUpAnimation(int(GameScreen::PowerupUnlocked));
        run(1);
    }
    EXPECT_TRUE(store->playerData.isShieldUnlocked);
    EXPECT_FALSE(store->playerData.isTimeTravelUnlocked);
    // 3000 and not 5500: the gathered metres started again from zero when the shield was unlocked.
    EXPECT_EQ(saved().powerupUnlockDistanceTravelled, 3000);
}

// No ride takes place here. The notice works out its name and picture from the unlock flags alone,
// taking the furthest one set.
TEST_F(PowerupShopTest, theNoticeNamesTheLastUnlockedAlongTheChain) {
    ui->setCurrentScreen(GameScreen::GameOver);
    for (int last = 0; last < 5; ++last) {
        SCOPED_TRACE(last);
        for (int id = 0; id < 5; ++id)
            *flag(id) = id <= last;
        offers->showPowerupUnlockPopup();
        EXPECT_EQ(unlocked->powerupName->text, store->getPowerupTitle(last));
        EXPECT_EQ(unlocked->avatar->sprite, unlocked->avatarSprites[size_t(last)]);
        ui->closePopUpAnimation(int(GameScreen::PowerupUnlocked));
        run(1);
    }
}

} // namespace
} // namespace hl
