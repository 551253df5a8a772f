/*
 * Drives the UI through its script commands, click and drag, and reads the list of clickable
 * buttons from the dump. A command only starts an action; the frames that follow carry out the
 * press, the moves and the release by the same routing as a real pointer. Tests therefore run a
 * command, step frames and then look at the callbacks or the slider. An empty string from run()
 * means success, and other text is an error.
 */
#include "UiFixture.h"

#include "engine/core/Dump.h"
#include "engine/core/ScriptCommands.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiScriptCommands.h"

namespace hl::ui::test {
namespace {

class UiScript : public UiFixture {
protected:
    void SetUp() override {
        // The base class comes first, so the screen size and canvas exist before the commands are
        // registered.
        UiFixture::SetUp();
        registerUiScriptCommands(ui);
    }
    void TearDown() override {
        // The registry outlives the test while ui does not, so the entry goes before the fixture
        // is torn down.
        DumpRegistry::remove("ui");
        UiFixture::TearDown();
    }
    // Arguments are checked first, and a command that fails its check is not run. Each way to fail
    // returns a non-empty text.
    std::string run(const std::string& cmd, std::vector<std::string> args) {
        auto* c = ScriptCommands::find(cmd);
        if (!c) return "unregistered";
        std::string e = c->check(args);
        return e.empty() ? c->run(args) : "check: " + e;
    }
    void frames(int n) {
        for (int i = 0; i < n; i++)
            frame();
    }
};

TEST_F(UiScript, clickPressesThroughNormalRouting) {
    int ok = 0, other = 0;
    Image& panel = image("Settings", {960, 540}, {800, 600});
    RectTransform& b = box("buttonOk", {0, -200}, {300, 120}, &panel.transform());
    b.gameObject().addComponent<Image>();
    b.gameObject().addComponent<Button>().onClick = [&] { ok++; };
    button("buttonOk", {200, 200}, {100, 100}, &other); // same name elsewhere

    // The path selects the child of Settings, although another object has the same name.
    EXPECT_EQ(run("click", {"Settings/buttonOk"}), "");
    frame(); // press
    EXPECT_EQ(ok, 0);
    frame(); // release: the click
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(other, 0);

    // Covered by a pop-up's dimmer: the press lands on the dimmer, nothing fires.
    image("dimmer", {960, 540}, {1920, 1080}).color = {0, 0, 0, 0.75f};
    EXPECT_EQ(run("click", {"Settings/buttonOk"}), "");
    // One frame more than a click takes, so a late click would show up too.
    frames(3);
    EXPECT_EQ(ok, 1);
}

TEST_F(UiScript, missingOrInactiveTargetsAreErrors) {
    int clicks = 0;
    Button& b = button("buttonPlay", {960, 300}, {300, 120}, &clicks);
    b.gameObject().setActive(false);
    EXPECT_NE(run("click", {"buttonPlay"}), "");
    EXPECT_NE(run("click", {"noSuchButton"}), "");
    EXPECT_NE(run("click", {}), "");
    EXPECT_NE(run("click", {"a", "b"}), "");
    // This object exists but has no UI parts, so finding the name is not enough.
    scene.createObject("notUi");
    EXPECT_NE(run("click", {"notUi"}), "");
    b.gameObject().setActive(true);
    EXPECT_EQ(run("click", {"buttonPlay"}), "");
    frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiScript, dragMovesASliderOverUnscaledTime) {
    Image& bg = image("volume", {960, 540}, {600, 40});
    auto& s = bg.gameObject().addComponent<Slider>();
    s.setValue(0.5f);
    Time::setTimeScale(0); // paused game: the drag still runs
    // Three bad calls: a missing duration, an offset that is not a number and a negative duration.
    EXPECT_NE(run("drag", {"volume", "150", "0"}), "");
    EXPECT_NE(run("drag", {"volume", "150", "x", "0.5"}), "");
    EXPECT_NE(run("drag", {"volume", "150", "0", "-1"}), "");
    EXPECT_EQ(run("drag", {"volume", "150", "0", "0.5"}), "");
    frame(); // press at the centre
    EXPECT_NEAR(s.value(), 0.5f, 1e-4f);
    // 15 frames at 60 fps are 0.25 s, so about 75 of the 150 pixels: 0.5 + 75 / 600 = 0.625, well
    // inside the bounds below.
    frames(15); // half way through the half second
    EXPECT_GT(s.value(), 0.55f);
    EXPECT_LT(s.value(), 0.7f);
    frames(30);
    // The whole drag adds 150 / 600 = 0.25.
    EXPECT_NEAR(s.value(), 0.75f, 1e-3f);
    EXPECT_FALSE(ui.scriptedPointer().busy());
    Time::setTimeScale(1);
}

TEST_F(UiScript, dumpListsUncoveredInteractableButtonsInScreenOrder) {
    int n = 0;
    button("bottomRight", {1500, 200}, {200, 100}, &n);
    button("bottomLeft", {300, 200}, {200, 100}, &n);
    button("top", {960, 900}, {200, 100}, &n);
    button("disabled", {960, 600}, {200, 100}, &n).interactable = false;
    button("covered", {960, 400}, {200, 100}, &n);
    // Added later and larger than the button, so it hides it completely.
    image("cover", {960, 400}, {300, 200});
    Json dump = DumpRegistry::collect();
    ASSERT_TRUE(dump.contains("ui"));
    // Higher rows come first, then left before right. The buttons were created in another order,
    // so creation order would fail here.
    EXPECT_EQ(dump["ui"]["clickable"], Json::parse(R"(["top", "bottomLeft", "bottomRight"])"));
}

} // namespace
} // namespace hl::ui::test
