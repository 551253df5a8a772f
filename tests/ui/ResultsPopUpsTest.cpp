#include "progression/SaveFileCodec.h"
#include "ride/Player.h"
#include "tests/ui/MenuFixture.h"

namespace hl {
namespace {

// The end of a run as the game wires it: the bike's offer and end reach the results pop-ups.
class ResultsPopUpsTest : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        start();
        results->title.reset(&text("title", body(GameScreen::GameOver)));
        results->reviveMePopUpTitle.reset(&text("reviveMePopUpTitle", body(GameScreen::ReviveMe)));
        bike = &scene.createObject("Bike").addComponent<Player>();
        bike->setEnabled(false);
        bike->gameOverReason = Player::kOutOfFuel;
        bike->events.reviveOffered.connect(
            [this](const std::string& why) { results->showReviveMePopUp(why); });
        bike->events.ended.connect([this](const RunResult& run) { results->OnGameOver(run); });
        bike->events.revived.connect([this] { revivals++; });
        ui->player.reset(bike);
        ui->setCurrentScreen(GameScreen::Gameplay);
    }
    ui::Text& text(const char* name, Transform& parent) {
        return ui::createUiObject(scene, name, &parent).gameObject().addComponent<ui::Text>();
    }
    Player* bike = nullptr;
    int revivals = 0;
};

TEST_F(ResultsPopUpsTest, skippingTheReviveOpensTheResultsWithTheReasonAndSavesTheRunCounted) {
    bike->showReviveMePopUp();
    EXPECT_EQ(ui->currentScreen(), GameScreen::ReviveMe);
    EXPECT_TRUE(active(GameScreen::ReviveMe));
    EXPECT_EQ(results->reviveMePopUpTitle->text, "RAN OUT OF FUEL!");

    ui->SkipReviveMe();
    EXPECT_EQ(ui->currentScreen(), GameScreen::GameOver);
    EXPECT_TRUE(active(GameScreen::GameOver));
    EXPECT_EQ(results->title->text, "RAN OUT OF FUEL!");
    EXPECT_EQ(store->playerData.timesPlayed, 1);
    run(ui->tweenTime + kFrame);
    EXPECT_FALSE(active(GameScreen::ReviveMe));
    EXPECT_EQ(revivals, 0);
    PlayerData saved;
    std::string why;
    ASSERT_TRUE(decodeSaveFile(test::readFile(dir / SaveSerial::kFileName), saved, why)) << why;
    EXPECT_EQ(saved.timesPlayed, 1);
    std::string events = test::readFile(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("placement":"ReviveMe")"), std::string::npos) << events;
}

TEST_F(ResultsPopUpsTest, takingTheReviveGoesBackToTheRunWithoutCountingIt) {
    bike->showReviveMePopUp();
    ui->OnClickReviveMe();
    EXPECT_EQ(ui->currentScreen(), GameScreen::Gameplay);
    EXPECT_EQ(revivals, 1);
    EXPECT_EQ(store->playerData.timesPlayed, 0);
    run(ui->tweenTime + kFrame);
    EXPECT_FALSE(active(GameScreen::ReviveMe));
    EXPECT_FALSE(active(GameScreen::GameOver));
}

} // namespace
} // namespace hl
