// Every screen of the game as it builds them, at a 16:9 and a phone's wide screen: no text runs out
// of its own rect or its panel, no two texts of a panel overlap, and the panels and buttons laid
// side by side on a screen do not run into each other.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameAssembly.h"
#include "tests/support/TestSupport.h"
#include "ui/LevelHud.h"
#include "ui/UIManager.h"
#include "ui/UpgradeScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace hl;

namespace {

constexpr float kSlack = 1; // screen pixels of rounding
constexpr float kButtonMargin = 12; // a label keeps this far (canvas units) from its button's edge

// An upright rectangle with min below max on both axes. Slack forgives rounding: overlaps needs
// the boxes to cross by more than slack on both axes, and holds lets the inner box stick out by up
// to slack on each side. With a slack of 1, a box from 0 to 100 does not overlap one starting at
// 99.5, but does overlap one starting at 98.
struct Box {
    glm::vec2 min{0}, max{0};
    bool overlaps(const Box& o, float slack) const {
        return min.x < o.max.x - slack && o.min.x < max.x - slack && min.y < o.max.y - slack &&
               o.min.y < max.y - slack;
    }
    bool holds(const Box& inner, float slack) const {
        return inner.min.x >= min.x - slack && inner.min.y >= min.y - slack && inner.max.x <= max.x + slack &&
               inner.max.y <= max.y + slack;
    }
    // A box narrower than twice the margin turns inside out: 0 to 20 shrunk by 12 gives 12 to 8,
    // which holds no text even with a pixel of slack.
    Box shrunk(float by) const { return {min + by, max - by}; }
};

Box box_of(const ui::Rect& r) { return {r.min, r.max()}; }

// Maps a rectangle from the element's own space to the screen. The two corners are sorted again
// because the transform may flip an axis. Two corners describe the whole box only while the
// element is not tilted.
Box screen_box(const ui::RectTransform& rt, const ui::Rect& local) {
    const ui::Affine2 m = rt.localToScreen();
    glm::vec2 a = m.apply(local.min), b = m.apply(local.max());
    return {glm::min(a, b), glm::max(a, b)};
}

// The full chain of names from the root down, so that objects sharing a name on different screens
// can be told apart in a failure.
std::string path_of(const Transform& t) {
    std::string p = t.gameObject().name();
    for (const Transform* up = t.parent(); up; up = up->parent())
        p = up->gameObject().name() + "/" + p;
    return p;
}

// Searches depth first, without testing t itself. The first match in child order wins, so a later
// object of the same name is not reached; null means there is none.
Transform* find_below(Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* f = find_below(*c, name)) return f;
    }
    return nullptr;
}

// The sprite decides, not the object's name: an image with another sprite does not confine the
// texts inside it.
bool is_panel(const GameObject& go) {
    const auto* img = go.getComponent<ui::Image>();
    return img && img->sprite == "panel";
}

// The game built as it starts, on a screen of the size given.
class TextLayout : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Editor);
        Prefs::load(dir.path());
        Time::reset();
        // Tweens and time are static state shared by the tests of one process, so whatever an
        // earlier test left is cleared before the game is built.
        Tweens::killAll();
        // Has to be in place before settle runs, since the slides and zooms advance only through
        // this hook.
        engine.hooks.tweens = [](float dt, float unscaled) { Tweens::update(dt, unscaled); };
        ui.setScreenSize(GetParam().x, GetParam().y);
        buildGame(scene);
        settle();
        manager = UIManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // Tweens go first, since they may still refer to objects that clearing the scene destroys.
        Tweens::killAll();
        scene.clear();
    }
    // Long enough for every slide and zoom to end.
    void settle() {
        // 45 frames of 1/60 s make 0.75 s; a longer animation would be measured halfway.
        for (int i = 0; i < 45; ++i) {
            ui.update(scene);
            engine.frame(1.0f / 60);
        }
        // The last frame may still have moved something, so the layout is brought up to date once
        // more before anything is measured.
        ui.update(scene);
    }
    ui::RectTransform& panel(GameScreen s) { return *manager->screens[size_t(s)]; }
    // Sets the text of a named object under `root` (what the game writes there at run time).
    void write(GameScreen s, const std::string& name, const std::string& value) {
        Transform* t = find_below(panel(s).transform(), name);
        // A failed assertion leaves only this helper; the test itself goes on, already marked as
        // failed.
        ASSERT_NE(t, nullptr) << name;
        t->gameObject().getComponent<ui::Text>()->text = value;
    }

    // What is wrong with the texts, panels and buttons shown under `root`, one line each.
    void check(const Transform& root, std::vector<std::string>& faults) {
        const Box screen{{0, 0}, glm::vec2(GetParam())};
        // The canvas is laid out for 1920x1080 and scaled by the smaller ratio. At 1280x720 that
        // is 2/3, so the button margin of 12 units becomes 8 pixels; at 2340x1080 the height
        // decides, the scale is 1 and the margin stays 12.
        const float scale = std::min(float(GetParam().x) / 1920.0f, float(GetParam().y) / 1080.0f);
        struct Drawn {
            Box box;
            const Transform* container;
            std::string path;
        };
        std::vector<Drawn> texts;
        // Goes down the tree carrying the nearest enclosing panel, button and mask. They are
        // passed by value, so what one branch finds does not leak into its siblings. A
        // std::function is used because the lambda has to call itself.
        std::function<void(const Transform&, const Transform*, const Transform*, const Transform*)> walk =
            [&](const Transform& t, const Transform* container, const Transform* button, const Transform* mask) {
                const GameObject& go = t.gameObject();
                // An inactive object hides everything below it, so its whole branch is left out.
                if (!go.activeSelf()) return;
                if (is_panel(go)) container = &t;
                if (go.getComponent<ui::Button>()) button = &t;
                if (go.getComponent<ui::RectMask>()) mask = &t;
                auto* text = go.getComponent<ui::Text>();
                auto* rt = go.getComponent<ui::RectTransform>();
                if (text && rt && !text->text.empty() && text->color.a > 0) {
                    // Measures the string as it stands now, including one that write has just
                    // changed with no frame in between.
                    text->layout();
                    const Box drawn = screen_box(*rt, text->textBounds());
                    const std::string p = path_of(t);
                    // drawn is where the glyphs fall and own is the space the element was given,
                    // so a text too long for its rect shows as drawn reaching past own.
                    const Box own = screen_box(*rt, rt->rect());
                    // A scrolled list clips what is scrolled out of its view, as it should.
                    if (mask && !box_of(mask->gameObject().getComponent<ui::RectTransform>()->screenRect()).holds(own, kSlack))
                        return;
                    if (!own.holds(drawn, kSlack))
                        faults.push_back(p + " \"" + text->text + "\" runs out of its rect");
                    // With no slack here, a text that shows even partly goes on to the next test,
                    // where sticking out is a fault. The test against its own rect comes earlier,
                    // so parked texts are still held to that.
                    if (!screen.overlaps(drawn, 0)) return; // parked off the screen until it slides in
                    if (!screen.holds(drawn, kSlack)) faults.push_back(p + " runs off the screen");
                    if (container &&
                        !box_of(container->gameObject().getComponent<ui::RectTransform>()->screenRect()).holds(drawn, kSlack))
                        faults.push_back(p + " runs out of its panel " + container->gameObject().name());
                    const Box buttonBox =
                        button ? box_of(button->gameObject().getComponent<ui::RectTransform>()->screenRect()) : Box{};
                    // The centre of the text's rect decides, tested as a box without size. A text
                    // on the same object as the button is exempt from the margin.
                    const glm::vec2 centre = (own.min + own.max) * 0.5f;
                    // A caption over a button stands outside it; a label inside keeps off its edge.
                    const bool inButton = button && button != &t && buttonBox.holds({centre, centre}, 0);
                    if (inButton &&
                        !box_of(button->gameObject().getComponent<ui::RectTransform>()->screenRect())
                             .shrunk(kButtonMargin * scale)
                             .holds(drawn, kSlack))
                        faults.push_back(p + " \"" + text->text + "\" touches its button's edge");
                    // Texts that are scrolled away or parked off the screen returned earlier, so
                    // they take no part in the overlap test.
                    texts.push_back({drawn, container, p});
                }
                for (const Transform* c : t.children())
                    walk(*c, container, button, mask);
            };
        walk(root, nullptr, nullptr, nullptr);
        // Each pair is compared once, and only within the same nearest panel. A text in a nested
        // panel may therefore lie over one outside it; texts with no panel at all are compared
        // with each other.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (texts[i].container == texts[j].container && texts[i].box.overlaps(texts[j].box, kSlack))
                    faults.push_back(texts[i].path + " overlaps " + texts[j].path);
        // Panels and buttons side by side on the screen's panel keep apart.
        std::vector<std::pair<Box, std::string>> blocks;
        // Only direct children are taken, because a button inside a panel naturally overlaps that
        // panel.
        for (const Transform* c : root.children()) {
            const GameObject& go = c->gameObject();
            if (!go.activeSelf() || !(is_panel(go) || go.getComponent<ui::Button>())) continue;
            blocks.emplace_back(box_of(go.getComponent<ui::RectTransform>()->screenRect()), path_of(*c));
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j)
                if (blocks[i].first.overlaps(blocks[j].first, kSlack))
                    faults.push_back(blocks[i].second + " overlaps " + blocks[j].second);
    }
    // Each screen is checked by itself, so texts of two screens shown together are not compared.
    // The faults of all of them are gathered first, and one failure then lists everything.
    void expectClean(std::initializer_list<GameScreen> shown) {
        std::vector<std::string> faults;
        for (GameScreen s : shown)
            check(panel(s).transform(), faults);
        std::string all;
        for (const std::string& f : faults)
            all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults at " << GetParam().x << "x"
                                    << GetParam().y << ":" << all;
    }

    test::TempDir dir;
    Scene scene;
    Engine engine{scene};
    ui::UiSystem ui{HL_TEST_ASSET_DIR "/fonts"};
    UIManager* manager = nullptr;
};

TEST_P(TextLayout, theMenuScreensAndTheirSlidingPanels) {
    expectClean({GameScreen::Menu, GameScreen::Tab});
    manager->ToScreen(GameScreen::Garage);
    settle();
    expectClean({GameScreen::Garage, GameScreen::Tab});
    manager->ToScreen(GameScreen::Upgrades);
    settle();
    expectClean({GameScreen::Upgrades, GameScreen::Tab});
    manager->ToScreen(GameScreen::Powerups);
    settle();
    expectClean({GameScreen::Powerups, GameScreen::Tab});
    manager->ToScreen(GameScreen::Menu);
    settle();
    manager->screenFlyIn(int(GameScreen::GameMode));
    settle();
    expectClean({GameScreen::GameMode});
    manager->screenFlyIn(int(GameScreen::LevelSelection));
    settle();
    expectClean({GameScreen::LevelSelection});
}

TEST_P(TextLayout, thePopUpsWithTheLongestTextsTheyShow) {
    for (GameScreen s : {GameScreen::Settings, GameScreen::PlayerStats, GameScreen::Credits, GameScreen::Rewards,
                         GameScreen::Pause, GameScreen::DoubleDiamonds}) {
        SCOPED_TRACE(gameScreenName(s));
        // No pop-up is closed here before the next one opens. That does not disturb the
        // measurement, since check looks only below the panel it is given.
        manager->popUpAnimation(int(s));
        settle();
        expectClean({s});
    }
    write(GameScreen::PlayerStats, "totalDistanceTravelled", "1,234,567");
    write(GameScreen::Credits, "linkNotice", "The developer's page is not online yet");
    // No settling is needed after these writes: both panels are already in place, and check lays
    // out each text again.
    expectClean({GameScreen::PlayerStats, GameScreen::Credits});

    write(GameScreen::ReviveMe, "reviveMePopUpTitle", "YOU RAN OUT OF FUEL");
    manager->popUpAnimation(int(GameScreen::ReviveMe));
    write(GameScreen::GameOver, "title", "THE SENTIENT WRECKED YOUR BIKE");
    write(GameScreen::GameOver, "totalDiamonds", "12,345");
    write(GameScreen::GameOver, "totalMultiplier", "x2 x1.5");
    manager->popUpAnimation(int(GameScreen::GameOver));
    write(GameScreen::PowerupUnlocked, "powerupName", "TIME TRAVEL");
    manager->popUpAnimation(int(GameScreen::PowerupUnlocked));
    settle();
    expectClean({GameScreen::ReviveMe, GameScreen::GameOver, GameScreen::PowerupUnlocked});
}

TEST_P(TextLayout, theUpgradePopUp) {
    manager->ToScreen(GameScreen::Upgrades);
    settle();
    UpgradeScreen* upgrades = manager->getComponent<UpgradeScreen>();
    ASSERT_NE(upgrades, nullptr);
    upgrades->OnClickUpgradePopUp(6);
    settle();
    std::vector<std::string> faults;
    // This pop-up is a sibling of the upgrades panel, not a child, so it is found through the
    // parent and checked directly; expectClean accepts only screens.
    Transform* popUp = panel(GameScreen::Upgrades).transform().parent()->find("UpgradePopUp");
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(popUp->gameObject().activeSelf());
    check(*popUp, faults);
    EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults.front());
}

TEST_P(TextLayout, aLevelsHudWithItsLongestBriefing) {
    ui::RectTransform& hud = panel(GameScreen::Gameplay);
    hud.gameObject().setActive(true);
    LevelHud* level = scene.findObjectOfType<LevelHud>(true);
    ASSERT_NE(level, nullptr);
    level->setLevelNoFeedback(12);
    // Inactive objects are skipped by check, so the timer must be shown for its text to be tested
    // along with the briefing.
    level->timerContainer->setActive(true);
    level->setCurrentInstruction("Ride 2,500 m in 90 seconds without losing more than half of your health, "
                                 "destroy three sentients and pick up every fuel can on the way.");
    level->showBriefing();
    settle();
    for (int c = 0; c < 2; ++c) // the clusters at rest
        if (auto* cluster = hud.transform().child(c)->gameObject().getComponent<ui::RectTransform>()) {
            // The tweens are killed before the position is set, so that none can move the cluster
            // away again.
            Tweens::killAll(&cluster->gameObject());
            cluster->anchoredPosition = {0, 0};
        }
    // Applies the new positions without running a frame, so nothing animates before the check.
    ui.update(scene);
    std::vector<std::string> faults;
    check(hud.transform(), faults);
    std::string all;
    for (const std::string& f : faults)
        all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, TextLayout, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)),
                         [](const auto& info) {
                             // 1280 by 720 becomes "1280x720"; googletest accepts only letters,
                             // digits and underscores in these names.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
