// The level's screens at 1920x1080: the modes panel and the level list that slide over the menu,
// the modes button beside play, the level's part of the HUD (label, briefing, timer, objectives)
// and of the results (reward line, next level).
#include "engine/core/FindKept.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/MenuScreens.h"
#include "game/MenuWidgets.h"
#include "ui/LevelBriefing.h"
#include "ui/LevelButton.h"
#include "ui/LevelHud.h"
#include "ui/LevelList.h"
#include "ui/LevelResults.h"
#include "progression/InGameData.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunFlow.h"
#include "ui/UIManager.h"
#include "ui/RotateMe.h"
#include "world/LevelManager.h"

#include <cstdio>

namespace hl::menu {

namespace {

constexpr float kCardWidth = 250;
constexpr float kCardGap = 36;
constexpr int kObjectiveLines = 4;
constexpr float kRingDegreesPerSecond = 60; // the selected level's ring

// Gives null, with an error logged, when the screen list is too short or the slot is empty. The
// caller then skips that panel's part and still builds the others.
Transform* panel_of(UIManager& ui, GameScreen s) {
    const size_t i = size_t(s);
    if (i >= ui.screens.size() || !ui.screens[i]) {
        Log::error("levels: no %s panel to build on", gameScreenName(s));
        return nullptr;
    }
    return &ui.screens[i]->transform();
}

// The caption of the modes button: which ride play starts.
class ModeCaption : public Component {
public:
    Ref<ui::Text> caption;
    Ref<LevelManager> levels; // found in the scene when not given
    void lateUpdate() override {
        LevelManager* lm = findKept(scene(), levels);
        const int level = lm ? lm->currentLevel : 0;
        if (level == shown_ || !caption) return;
        shown_ = level;
        if (level > 0) {
            std::snprintf(buf_, sizeof buf_, "LEVEL %d", level);
            caption->text = buf_;
        } else {
            caption->text = "ENDLESS";
        }
    }

private:
    // Matches neither endless (0) nor a numbered level, so the first update writes the caption.
    int shown_ = -1;
    // "LEVEL " takes 6 characters, a positive 32-bit number at most 10 and the terminator 1, so 17
    // of the 24 bytes are the most that is used.
    char buf_[24] = {};
};

// A ride started from the sliding panels leaves from the menu, so that the run's screen replaces
// every menu panel instead of keeping them open under the HUD.
void play_from_menu(UIManager* ui) {
    if (ui)
        if (ui->currentScreen() == GameScreen::GameMode || ui->currentScreen() == GameScreen::LevelSelection)
            ui->setCurrentScreen(GameScreen::Menu);
}

std::function<void()> back_to_menu(UIManager& manager) {
    return [ui = Ref<UIManager>(manager)] {
        if (!ui) return;
        ui->screenFlyOut(int(GameScreen::GameMode));
        ui->ToScreen(GameScreen::Menu);
    };
}

std::function<void()> back_to_modes(UIManager& manager) {
    return [ui = Ref<UIManager>(manager)] {
        if (!ui) return;
        ui->screenFlyOut(int(GameScreen::LevelSelection));
        ui->setCurrentScreen(GameScreen::GameMode);
    };
}

std::function<void()> fly_in(UIManager& manager, GameScreen s) {
    return [ui = Ref<UIManager>(manager), s] {
        if (ui) ui->screenFlyIn(int(s));
    };
}

// A big card of the modes panel: icon, title and a line about it.
void mode_card(Scene& scene, Transform& parent, const std::string& name, float x, const char* icon,
               const char* title, const char* about, glm::vec4 edge, std::function<void()> onClick) {
    // Icon and caption stay empty because the card adds its own larger icon, title and text as
    // children, and an edge in the card's own colour.
    ButtonLook card{"button", look::glass, "", "", 40, look::white, false};
    ui::Button& b = button(scene, name, parent, {{0.5f, 0.5f}, {x, -40}, {620, 520}}, card, std::move(onClick));
    image(scene, "Edge", b.transform(), {}, "buttonEdge", edge, true).rectTransform()->stretchToParent();
    image(scene, "Glow", b.transform(), {{0.5f, 1}, {0, -40}, {260, 260}}, "glow", {edge.r, edge.g, edge.b, 0.35f});
    image(scene, "Icon", b.transform(), {{0.5f, 1}, {0, -80}, {180, 180}}, icon, edge);
    text(scene, "Title", b.transform(), {{0.5f, 0}, {0, 170}, {560, 90}}, title, 64, true, look::white);
    text(scene, "About", b.transform(), {{0.5f, 0}, {0, 60}, {540, 110}}, about, 32, false, look::soft);
}

// The sliding panels carry the pop-ups' dim over what they cover, and take its presses.
void scrim(Transform& panel) {
    auto& dim = panel.gameObject().addComponent<ui::Image>();
    dim.color = {0, 0, 0, 0.75f};
    dim.raycastTarget = true;
}

void build_game_mode(Scene& scene, const ScreenParts& parts, Transform& panel) {
    scrim(panel);
    ui::Image& body = glassPanel(scene, "Body", panel, {{0.5f, 0.5f}, {0, -20}, {1480, 800}}, look::cyan);
    text(scene, "Title", body.transform(), {{0.5f, 1}, {0, -30}, {900, 100}}, "CHOOSE YOUR RIDE", 64, true,
         look::white);
    mode_card(scene, body.transform(), "buttonEndless", -340, "boost", "ENDLESS",
              "One road, no finish line. Ride as far as the fuel and the sentients allow.", look::magenta,
              [ui = Ref<UIManager>(parts.ui), run = Ref<RunFlow>(parts.runFlow)] {
                  if (LevelManager* lm = LevelManager::Instance()) lm->setLevel(0);
                  if (run) run->OnClickPlay();
                  play_from_menu(ui.get());
              });
    mode_card(scene, body.transform(), "buttonLevels", 340, "star", "LEVELS",
              "Missions against the clock. Each one teaches a trick and pays diamonds.", look::cyan,
              fly_in(parts.ui, GameScreen::LevelSelection));
    ButtonLook back{"button", look::glass, "arrowLeft", "", 40, look::cyan, true};
    button(scene, "buttonGameModeBack", body.transform(), {{0, 1}, {28, -28}, {104, 104}}, back, back_to_menu(parts.ui));
}

// One card of the list: the number in a circle, the lock or check flag, the reward, the ring of the
// selected level.
LevelButton& level_card(Scene& scene, UIManager& ui, Transform& content, int level, int reward) {
    const float x = kCardGap + float(level - 1) * (kCardWidth + kCardGap);
    ButtonLook card{"button", look::glass, "", "", 40, look::white, true};
    ui::Button& b = button(scene, "buttonLevel" + std::to_string(level), content,
                           {{0, 0.5f}, {x, 0}, {kCardWidth, 380}}, card, {});
    auto& lb = b.gameObject().addComponent<LevelButton>();
    lb.level = level;
    b.onClick = [&lb, screens = Ref<UIManager>(ui)] {
        if (lb.OnClick()) play_from_menu(screens.get());
    };
    ui::Image& ring =
        image(scene, "rotateMe", b.transform(), {{0.5f, 1}, {0, -24}, {196, 196}}, "ringDashed", look::cyan);
    ring.raycastTarget = false;
    // It turns about its centre, round the number's circle.
    ring.rectTransform()->pivot = {0.5f, 0.5f};
    ring.rectTransform()->anchoredPosition = {0, -24 - 98};
    auto& spin = ring.gameObject().addComponent<RotateMe>();
    spin.zAngle = -kRingDegreesPerSecond; // clockwise
    spin.self = true;
    lb.rotateMe.reset(&ring.gameObject());
    ui::Image& circle = image(scene, "circleImage", b.transform(), {{0.5f, 1}, {0, -40}, {164, 164}}, "circle", look::grey);
    lb.circleImage.reset(&circle);
    lb.circleSprites = {"circle", "circle", "circle"};
    lb.circleColors = {look::grey, look::magenta, ui::hex(0x007C8C)};
    ui::Text& number = text(scene, "Number", circle.transform(), {}, std::to_string(level), 72, true, look::white);
    number.rectTransform()->stretchToParent();
    ui::Image& flag = image(scene, "flagImage", b.transform(), {{0.5f, 1}, {62, -36}, {64, 64}}, "lock", look::white);
    lb.flagImage.reset(&flag);
    lb.flagSprites = {"lock", "check"};
    image(scene, "RewardIcon", b.transform(), {{0.5f, 0}, {-54, 60}, {48, 48}}, "diamond", look::cyan);
    text(scene, "Reward", b.transform(), {{0.5f, 0}, {50, 60}, {140, 56}}, std::to_string(reward), 38, true,
         look::white, ui::TextAnchor::MiddleLeft);
    return lb;
}

void build_level_selection(Scene& scene, const ScreenParts& parts, Transform& panel, LevelList& list) {
    scrim(panel);
    ui::Image& body = glassPanel(scene, "Body", panel, {{0.5f, 0.5f}, {0, -20}, {1760, 760}}, look::magenta);
    body.color = look::glassDeep; // over the modes panel it slides across
    text(scene, "Title", body.transform(), {{0.5f, 1}, {0, -30}, {900, 100}}, "LEVELS", 64, true, look::white);
    text(scene, "Hint", body.transform(), {{0.5f, 0}, {0, 36}, {1400, 60}},
         "Complete a level to unlock the next. Rewards are paid on the first completion.", 30, false, look::soft);
    ButtonLook back{"button", look::glass, "arrowLeft", "", 40, look::cyan, true};
    button(scene, "buttonLevelSelectionBack", body.transform(), {{0, 1}, {28, -28}, {104, 104}}, back,
           back_to_modes(parts.ui));

    // The scroll view: a masked strip over a row of cards, dragged sideways.
    ui::Image& view = image(scene, "scrollRect", body.transform(), {{0.5f, 0.5f}, {0, -10}, {1680, 440}}, "white",
                            {1, 1, 1, 0.0f}, true);
    view.raycastTarget = true;
    view.gameObject().addComponent<ui::RectMask>();
    auto& scroll = view.gameObject().addComponent<ui::ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = ui::ScrollRect::MovementType::Elastic;
    ui::RectTransform& content = ui::createUiObject(scene, "contentPanel", &view.transform());
    content.anchorMin = {0, 0};
    content.anchorMax = {0, 1};
    content.pivot = {0, 0.5f};
    scroll.content.reset(&content);
    list.scrollRect.reset(&scroll);
    list.contentPanel.reset(&content);

    LevelManager* lm = scene.findObjectOfType<LevelManager>(true);
    const int count = lm ? lm->levelCount() : 0;
    for (int n = 1; n <= count; ++n) {
        LevelButton& lb =
            level_card(scene, parts.ui, content.transform(), n, lm->levels[size_t(n - 1)].completionReward);
        lb.levelManager.reset(lm);
        lb.inGameData.reset(scene.findObjectOfType<InGameData>(true));
        lb.list.reset(&list);
        lb.runFlow.reset(&parts.runFlow);
        list.levelButtonRectTransforms.emplace_back(lb.getComponent<ui::RectTransform>());
    }
    content.sizeDelta = {kCardGap + float(count) * (kCardWidth + kCardGap), 0};
}

void build_mode_button(Scene& scene, UIManager& ui, Transform& menuPanel, GameObject& host) {
    ButtonLook mode{"button", look::glass, "star", "ENDLESS", 40, look::white, true};
    ui::Button& b = button(scene, "buttonGameMode", menuPanel, {{1, 0}, {-64, 440}, {440, 130}}, mode,
                           fly_in(ui, GameScreen::GameMode));
    text(scene, "ModeCaption", b.transform(), {{0.5f, 1}, {0, 50}, {440, 50}}, "MODE", 34, true, look::soft);
    auto& caption = host.addComponent<ModeCaption>();
    if (Transform* label = b.transform().find("Label")) caption.caption.reset(label->gameObject().getComponent<ui::Text>());
}

// The HUD's level part: the label and the objectives at the top left, the timer and the briefing
// at the top centre.
void build_level_hud(Scene& scene, Transform& hud, LevelHud& lh) {
    Transform& left = hud.childCount() > 0 ? *hud.child(0) : hud;
    ui::Text& label = text(scene, "level", left, {{0, 1}, {64, -48}, {420, 70}}, "", 48, true, look::cyan,
                           ui::TextAnchor::MiddleLeft);
    label.effect = ui::Text::Effect::Outline;
    label.effectColor = look::magenta;
    label.upperCase = true; // a title: "Level 3" reads LEVEL 3
    lh.level.reset(&label);
    for (int i = 0; i < kObjectiveLines; ++i) {
        ui::Text& line = text(scene, "levelObjectiveFeedback" + std::to_string(i + 1), left,
                              {{0, 1}, {64, -128 - float(i) * 54}, {760, 52}}, "", 34, true, look::white,
                              ui::TextAnchor::MiddleLeft);
        line.wrap = false;
        lh.levelObjectiveFeedbacks.emplace_back(&line);
    }
    ui::Image& frame = glassPanel(scene, "timerContainer", hud, {{0.5f, 1}, {0, -40}, {300, 104}}, look::magenta);
    image(scene, "TimerIcon", frame.transform(), {{0, 0.5f}, {22, 0}, {64, 64}}, "timetravel", look::magenta);
    ui::Text& timer = text(scene, "timer", frame.transform(), {{1, 0.5f}, {-24, 0}, {200, 90}}, "00:00", 56, true,
                           look::white, ui::TextAnchor::MiddleRight);
    timer.wrap = false;
    lh.timer.reset(&timer);
    lh.timerContainer.reset(&frame.gameObject());
    frame.gameObject().setActive(false);
    // The briefing on a glass backing under the timer, readable over the rails; it fades once read
    // and a tap on the level's label brings it back.
    ui::Image& backing = glassPanel(scene, "levelBriefing", hud, {{0.5f, 1}, {0, -170}, {700, 130}}, look::cyan);
    backing.raycastTarget = false; // the road under it stays aimable
    auto& fade = backing.gameObject().addComponent<ui::CanvasGroup>();
    fade.blocksRaycasts = false;
    ui::Text& brief = text(scene, "currentInstruction", backing.transform(), {}, "", 32, false, look::white);
    brief.rectTransform()->stretchToParent();
    brief.rectTransform()->sizeDelta = {-48, -24};
    brief.bestFit = true; // a long instruction gets smaller, not taller than its backing
    brief.maxSize = 32;
    brief.minSize = 20;
    lh.currentInstruction.reset(&brief);
    auto& briefing = backing.gameObject().addComponent<LevelBriefing>();
    briefing.group.reset(&fade);
    briefing.text.reset(&brief);
    lh.briefing.reset(&briefing);
    backing.gameObject().setActive(false);
    auto& again = label.gameObject().addComponent<ui::Button>();
    again.targetGraphic.reset(&label);
    again.onClick = [h = Ref<LevelHud>(lh)] {
        if (h) h->showBriefing();
    };
}

// Without a level reward (an endless ride, a level paid before) the rule and the total move up
// into its row and the panel closes the gap, instead of leaving an empty line.
class ResultsRowsFit : public Component {
public:
    Ref<GameObject> rewardRow;
    Ref<ui::RectTransform> body;
    std::vector<Ref<ui::RectTransform>> below; // the rule and the total
    std::vector<float> baseY;
    float rowHeight = 70, fullHeight = 0;
    void lateUpdate() override {
        if (!rewardRow || !body) return;
        const bool shown = rewardRow->activeSelf();
        body->sizeDelta.y = shown ? fullHeight : fullHeight - rowHeight;
        // What sits under the missing row climbs into it.
        for (size_t i = 0; i < below.size(); ++i)
            if (below[i]) below[i]->anchoredPosition.y = shown ? baseY[i] : baseY[i] + rowHeight;
    }
};

// The results' level part: the reward line as the table's last row and the next-level button at
// the right of the results buttons.
void build_level_results(Scene& scene, Transform& gameOver, LevelResults& lr, ResultsPopUps* results,
                         RunFlow& runFlow) {
    if (gameOver.childCount() == 0) return;
    Transform& body = *gameOver.child(0);
    constexpr float kRowY = -140 - 6 * 70;
    ui::Text& label = text(scene, "levelReward", body, {{0, 1}, {150, kRowY}, {560, 64}}, "LEVEL REWARD", 38, true,
                           look::orange, ui::TextAnchor::MiddleLeft);
    image(scene, "Icon", label.transform(), {{0, 0.5f}, {-80, 0}, {56, 56}}, "star", look::orange);
    ui::Text& value = text(scene, "levelRewardDiamonds", body, {{1, 1}, {-140, kRowY}, {300, 64}}, "0", 46, true,
                           look::orange, ui::TextAnchor::MiddleRight);
    image(scene, "Icon", value.transform(), {{1, 0.5f}, {70, -4}, {48, 48}}, "diamond", look::orange);
    label.gameObject().setActive(false);
    value.gameObject().setActive(false);
    ButtonLook next{"buttonPrimary", look::white, "arrowRight", "NEXT LEVEL", 36, look::white, false};
    ui::Button& b = button(scene, "buttonNextLevel", body, {{0.5f, 0}, {450, 44}, {420, 126}}, next,
                           call(runFlow, &RunFlow::OnClickNextLevel));
    b.gameObject().setActive(false);
    lr.levelReward.reset(&label);
    lr.levelRewardDiamonds.reset(&value);
    auto& fit = body.gameObject().addComponent<ResultsRowsFit>();
    fit.rewardRow.reset(&label.gameObject());
    fit.body.reset(body.gameObject().getComponent<ui::RectTransform>());
    fit.fullHeight = fit.body ? fit.body->sizeDelta.y : 0;
    for (Transform* c : body.children()) {
        auto* rt = c->gameObject().getComponent<ui::RectTransform>();
        if (!rt || rt->anchorMin.y != 1 || rt->anchoredPosition.y >= kRowY - 1) continue;
        fit.below.emplace_back(rt);
        fit.baseY.push_back(rt->anchoredPosition.y);
    }
    lr.buttonNextLevel.reset(&b.gameObject());
    if (results) results->gameoverButtons[2].reset(b.getComponent<ui::RectTransform>());
}

} // namespace

void buildLevelScreens(Scene& scene, const ScreenParts& parts) {
    UIManager& ui = parts.ui;
    // The level components live on an object that is always active, so they answer from start-up.
    GameObject& host = scene.createObject("Level Screens");
    auto& hud = host.addComponent<LevelHud>();
    auto& list = host.addComponent<LevelList>();
    auto& results = host.addComponent<LevelResults>();
    LevelManager* levels = scene.findObjectOfType<LevelManager>(true);
    hud.levelManager.reset(levels);
    results.levelManager.reset(levels);
    parts.results.levelResults.reset(&results);
    if (Transform* p = panel_of(ui, GameScreen::Menu)) build_mode_button(scene, ui, *p, host);
    if (Transform* p = panel_of(ui, GameScreen::GameMode)) build_game_mode(scene, parts, *p);
    if (Transform* p = panel_of(ui, GameScreen::LevelSelection)) build_level_selection(scene, parts, *p, list);
    if (Transform* p = panel_of(ui, GameScreen::Gameplay)) build_level_hud(scene, *p, hud);
    if (Transform* p = panel_of(ui, GameScreen::GameOver))
        build_level_results(scene, *p, results, &parts.results, parts.runFlow);
    hud.reserveBuffers();
}

} // namespace hl::menu
