#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/RunOwner.h"
#include "ui/LevelBriefing.h"
#include "ui/LevelHud.h"
#include "world/LevelManager.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

// The HUD's level part with three objective lines over a level manager, a run on.
class LevelHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        run = &scene.createObject("Run").addComponent<RunOwner>();
        run->setPhase(RunPhase::Riding);
        lm = &scene.createObject("Level Manager").addComponent<LevelManager>();
        Levels any;
        any.time = 600;
        lm->levels = {any};
        lm->currentLevel = 1;
        lm->levelState = LevelState::Start;
        lm->time = 65.9f;
        GameObject& go = scene.createObject("HUD");
        go.setActive(false);
        hud = &go.addComponent<LevelHud>();
        hud->levelManager.reset(lm);
        hud->timer.reset(&text("timer"));
        hud->level.reset(&text("level"));
        frame = &scene.createObject("timerContainer");
        frame->setActive(false);
        hud->timerContainer.reset(frame);
        for (int i = 0; i < 3; ++i)
            hud->levelObjectiveFeedbacks.emplace_back(&text("line"));
        hud->reserveBuffers();
        go.setActive(true);
    }
    void TearDown() override {
        scene.clear();
    }
    ui::Text& text(const char* name) {
        return ui::createUiObject(scene, name, nullptr).gameObject().addComponent<ui::Text>();
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (auto& l : hud->levelObjectiveFeedbacks)
            out.push_back(l->text);
        return out;
    }
    void step() { engine.frame(1.0f / 60); }

    Scene scene;
    Engine engine{scene};
    LevelManager* lm = nullptr;
    RunOwner* run = nullptr;
    LevelHud* hud = nullptr;
    GameObject* frame = nullptr;
};

} // namespace

// Open objectives take the lines in the fixed order, whatever the order they were set in; lines
// left over are emptied, and a closed objective gives its line to the next one.
TEST_F(LevelHudTest, listsOpenObjectivesInTheirFixedOrderAndEmptiesTheRest) {
    // Set in the reverse of the order expected on screen. The 9.9 seconds are cut to 9, not
    // rounded to 10.
    lm->destroySentientByMissile = 1;
    lm->maintainTopSpeedTime = 9.9f;
    lm->collectDiamonds = 4;
    hud->setLevelFeedback();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Collect 4 diamonds", "Maintain top speed for 9s",
                                                 "Destroy 1 sentient(s) with missile"}));
    // A value of 0 closes an objective, so the missile one moves up from the third line to the
    // first.
    lm->collectDiamonds = 0;
    lm->maintainTopSpeedTime = 0;
    hud->setLevelFeedback();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Destroy 1 sentient(s) with missile", "", ""}));
    // More open objectives than lines: the first ones show, and the level is not complete.
    lm->travelDistance = 120.7f;
    lm->shield = 2;
    lm->hackOnMine = 1;
    hud->setLevelFeedback();
    // Four objectives are open for three lines: the missile one, still at 1, comes last in the
    // order and is left out. The distance of 120.7 is cut to 120.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Travel 120 meters", "Hack 1 minefield(s)", "Deploy 2 shield(s)"}));
    EXPECT_FALSE(lm->levelConcluded);
}

TEST_F(LevelHudTest, showsTheTimeLeftAsMinutesAndSeconds) {
    struct Case {
        float time;
        const char* shown;
    };
    lm->collectDiamonds = 1;
    // Whole seconds are shown, so 65.9 gives 1 minute 5, and a negative time stops at zero.
    // 59.9996 shows as a full minute: a time that close to the next second counts as that second,
    // although 65.9 doesn't.
    for (Case c : {Case{65.9f, "01:05"}, Case{600, "10:00"}, Case{0.4f, "00:00"}, Case{-3, "00:00"},
                   Case{59.9996f, "01:00"}}) {
        lm->time = c.time;
        hud->setLevelFeedback();
        EXPECT_EQ(hud->timer->text, c.shown) << c.time;
    }
    EXPECT_TRUE(frame->activeSelf());
}

// The last objective reaching 0 completes the level on that very frame, once.
TEST_F(LevelHudTest, completesTheLevelOnTheFrameTheLastObjectiveCloses) {
    lm->collectDiamonds = 1;
    step();
    EXPECT_EQ(lm->levelState, LevelState::Start);
    int stops = 0;
    // Counts the stops from here on. Two more frames follow, so a count of 1 shows that the second
    // doesn't complete the level again.
    lm->stopRun = [&](const char*) { ++stops; };
    lm->collectDiamonds = 0;
    step();
    EXPECT_EQ(lm->levelState, LevelState::End);
    step();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(LevelHudTest, theEndlessRideShowsNoTimerNoObjectivesAndNoLabel) {
    // Fills a line and the label first, so that the endless ride has something to clear. The label
    // follows the number passed in, 7, although the manager is on level 1.
    lm->collectDiamonds = 2;
    hud->setLevelFeedback();
    hud->setLevelNoFeedback(7);
    EXPECT_EQ(hud->level->text, "Level 7");
    lm->setLevel(0);
    hud->setLevelNoFeedback(0);
    hud->setLevelFeedback();
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_EQ(hud->level->text, "");
    EXPECT_EQ(lm->levelState, LevelState::None);
}

// The briefing shows on its backing when the level sets it, stays while it is read (a pause holds
// it), fades and leaves, and comes back when asked; a level without words shows none.
TEST_F(LevelHudTest, theBriefingShowsFadesOnceReadAndComesBackWhenAsked) {
    GameObject& backing = scene.createObject("levelBriefing");
    auto& group = backing.addComponent<ui::CanvasGroup>();
    auto& briefing = backing.addComponent<LevelBriefing>();
    briefing.group.reset(&group);
    briefing.text.reset(&text("currentInstruction"));
    hud->currentInstruction = briefing.text;
    hud->briefing.reset(&briefing);
    backing.setActive(false);
    auto seconds = [this](float s) {
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) step();
    };

    hud->setCurrentInstruction("Weave between the lanes.");
    EXPECT_TRUE(backing.activeSelf());
    seconds(briefing.holdSeconds - 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    run->setPhase(RunPhase::Halted); // paused
    seconds(10);
    EXPECT_TRUE(backing.activeSelf());
    run->setPhase(RunPhase::Riding);
    seconds(0.5f + briefing.fadeSeconds / 2);
    EXPECT_GT(group.alpha, 0.2f);
    EXPECT_LT(group.alpha, 0.8f);
    seconds(briefing.fadeSeconds);
    EXPECT_FALSE(backing.activeSelf());

    hud->showBriefing();
    EXPECT_TRUE(backing.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_EQ(briefing.text->text, "Weave between the lanes.");

    hud->setCurrentInstruction("");
    EXPECT_FALSE(backing.activeSelf());
}
