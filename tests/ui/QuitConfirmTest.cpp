#include "ui/QuitConfirm.h"
#include "engine/platform/AtomicFile.h"
#include "progression/SaveFileCodec.h"
#include "tests/ui/MenuFixture.h"

#include <cerrno>

namespace hl {
namespace {

// The question as the menus build it: a dimmer with the body as its first child and the message.
class QuitConfirmTest : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        start();
        auto& host = ui::createUiObject(scene, "QuitConfirm", &panel(GameScreen::Menu).transform());
        host.gameObject().addComponent<ui::Image>().color = {0, 0, 0, 0};
        auto& body = ui::createUiObject(scene, "Body", &host.transform());
        quit = &host.gameObject().addComponent<QuitConfirm>();
        quit->message.reset(&body.gameObject().addComponent<ui::Text>());
        quit->runFlow.reset(runFlow);
        handScreenData(scene);
        host.gameObject().setActive(false);
        Application::resetQuit();
        ASSERT_TRUE(SaveSerial::Instance()->SaveData()); // the progress as it stands on disk
    }
    void TearDown() override {
        setWriteFaultHook({});
        Application::resetQuit();
        MenuFixture::TearDown();
    }
    PlayerData saved() {
        PlayerData p;
        std::string why;
        EXPECT_TRUE(decodeSaveFile(test::readFile(dir / SaveSerial::kFileName), p, why)) << why;
        return p;
    }
    QuitConfirm* quit = nullptr;
};

TEST_F(QuitConfirmTest, asksFirstAndStayingClosesTheQuestionEvenWhilePaused) {
    quit->OnClickQuit();
    EXPECT_TRUE(quit->isOpen());
    EXPECT_EQ(quit->message->text, QuitConfirm::kAsk);
    Time::setTimeScale(0);
    run(0.3f);
    EXPECT_NEAR(quit->transform().child(0)->localScale().x, 1, 1e-3f);
    quit->OnClickStay();
    run(0.3f);
    EXPECT_FALSE(quit->gameObject().activeSelf());
    EXPECT_FALSE(Application::quitRequested());
}

// Progress changed in memory is on disk before the game leaves, and the leaving is logged.
TEST_F(QuitConfirmTest, quittingSavesTheProgressFirstThenLeaves) {
    store->playerData.Diamonds = 4321; // not saved yet
    ASSERT_NE(saved().Diamonds, 4321);
    quit->OnClickQuit();
    quit->OnClickConfirm();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(saved().Diamonds, 4321);
    const std::string events = test::readFile(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("screen":"Exit")"), std::string::npos) << events;
}

// A save that fails keeps the game open and says so; QUIT again leaves without it.
TEST_F(QuitConfirmTest, aSaveThatFailsKeepsTheGameOpenUntilAskedAgain) {
    setWriteFaultHook([](WriteStep step, const std::filesystem::path& target) {
        return step == WriteStep::Write && target.filename() == SaveSerial::kFileName ? ENOSPC : 0;
    });
    store->playerData.Diamonds = 4321;
    quit->OnClickQuit();
    quit->OnClickConfirm();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(quit->isOpen());
    EXPECT_EQ(quit->message->text, QuitConfirm::kSaveFailed);
    EXPECT_NE(saved().Diamonds, 4321); // the old file is whole
    quit->OnClickConfirm();
    EXPECT_TRUE(Application::quitRequested());
}

} // namespace
} // namespace hl
