// The pop-ups: settings, statistics, credits, pause, results, rewards and the offers. Each panel is
// a dimmer (transparent until it opens) whose first child is the body that zooms.
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/MenuScreens.h"
#include "game/MenuWidgets.h"
#include "services/Settings.h"
#include "ui/AdButtonTween.h"
#include "ui/DailyRewards.h"
#include "ui/MainMenu.h"
#include "ui/OfferPopUps.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunFlow.h"
#include "ui/SettingsPopUp.h"
#include "ui/TiltAnimation.h"
#include "ui/UIManager.h"

namespace hl::menu {

namespace {

// The dimmer and the body; the body's title sits at its top and a close button (buttonOk<N>) at
// its top-right corner when the pop-up has one.
Transform& popUp(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor, GameScreen s, glm::vec2 size,
                 const std::string& title, bool closable, glm::vec4 edge = look::cyan) {
    // The panel itself comes from panelFor; what goes back to the caller is the body, so
    // everything a builder adds lands inside the part that zooms.
    Transform& panel = panelFor(s);
    auto& dimmer = panel.gameObject().addComponent<ui::Image>();
    dimmer.color = {0, 0, 0, 0};
    dimmer.raycastTarget = true; // nothing behind a pop-up takes presses
    // Made before anything else is put under the panel, which keeps it the first child.
    ui::Image& body = glassPanel(scene, "Body", panel, {{0.5f, 0.5f}, {0, 0}, size}, edge);
    body.color = look::glassDeep;
    if (!title.empty()) {
        // The 240 taken off the width leaves 120 at each side: a body 1180 wide gets a title of
        // 940. A longer title stays on one line and shrinks from 60 to fit. The text is not handed
        // back, so a pop-up whose title changes passes an empty one and makes its own.
        ui::Text& t = text(scene, "Title", body.transform(), {{0.5f, 1}, {0, -30}, {size.x - 240, 90}}, title,
                           60, true, look::white);
        t.wrap = false;
        t.bestFit = true;
        t.maxSize = 60;
    }
    if (closable) {
        ButtonLook close{"button", look::glass, "close", "", 40, look::white, true};
        // The screen's number goes into both the button's name and the argument of OnClickOk, so
        // one handler serves every closable pop-up and can tell which one was pressed.
        button(scene, "buttonOk" + std::to_string(int(s)), body.transform(), {{1, 1}, {-28, -28}, {104, 104}},
               close, call(parts.ui, &UIManager::OnClickOk, int(s)));
    }
    return body.transform();
}

// y is the distance from the body's top and so negative. The label runs from 70 to 540, which
// stops 20 short of the controls column at 560.
ui::Text& rowLabel(Scene& scene, Transform& body, float y, const std::string& label) {
    return text(scene, "Label", body, {{0, 1}, {70, y}, {470, 90}}, label, 38, true, look::soft,
                ui::TextAnchor::MiddleLeft);
}

// A square outlined button with a check mark child, shown by the settings' visuals.
GameObject& checkBox(Scene& scene, Transform& body, const std::string& name, const Place& p,
                     std::function<void()> onClick) {
    // Returns the check mark's object and not the button's. Callers store it in a SettingsPopUp
    // field, so switching that object off hides the mark and leaves the box on show and pressable.
    ButtonLook box{"button", look::glass, "", "", 40, look::white, true};
    ui::Button& b = button(scene, name, body, p, box, std::move(onClick));
    ui::Image& check =
        image(scene, name + "Check", b.transform(), {{0.5f, 0.5f}, {0, 0}, {70, 70}}, "check", look::cyan);
    return check.gameObject();
}

// Shows which steering mode is stored: the highlight, holding the `control` text, sits on the
// chosen segment (TILT for 0, TOUCH for anything else).
// The segment under the highlight hides its own label, which the highlight's text replaces.
class SteeringHighlight : public Component {
public:
    // Any of these may be empty; lateUpdate tests each one before using it.
    Ref<ui::RectTransform> highlight;
    Ref<ui::Text> labels[2];
    // Where the highlight goes for each mode, in the track's own units; buildSettings sets them to
    // match the two segments.
    float tiltX = 0, touchX = 0;
    void lateUpdate() override {
        // Read from the settings every frame, so the highlight follows the stored mode however it
        // was changed, and a press on a segment need not tell this component.
        const bool touch = Settings::control() == ControlMode::Touch;
        if (highlight) highlight->anchoredPosition.x = touch ? touchX : tiltX;
        // Label 0 is TILT and label 1 is TOUCH. With touch stored, id 1 gives true == true and
        // alpha 0, id 0 gives false == true and alpha 1; with tilt stored the two swap. Only alpha
        // is written, so the label keeps its colour.
        for (int id = 0; id < 2; ++id)
            if (labels[id]) labels[id]->color.a = (id == 1) == touch ? 0.0f : 1.0f;
    }
};

constexpr float kControlsX = 560; // where the controls column starts in the settings body

// Builds the rows from the top down, 130 apart, from -150 to -800, and hands each control to a
// field of SettingsPopUp as it is made. A further row at -930 would start almost at the bottom of
// the 940 high body, so it needs a taller one.
void buildSettings(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor) {
    SettingsPopUp& settings = parts.settings;
    Transform& body = popUp(scene, parts, panelFor, GameScreen::Settings, {1180, 940}, "SETTINGS", true);
    // Sound and music.
    rowLabel(scene, body, -150, "SOUND");
    settings.sound.reset(&checkBox(scene, body, "buttonSound", {{0, 1}, {kControlsX, -140}, {110, 110}},
                             call(settings, &SettingsPopUp::OnClickSound)));
    text(scene, "MusicLabel", body, {{0, 1}, {760, -150}, {220, 90}}, "MUSIC", 40, true, look::soft,
         ui::TextAnchor::MiddleLeft);
    settings.music.reset(
        &checkBox(scene, body, "buttonMusic", {{0, 1}, {1000, -140}, {110, 110}}, call(settings, &SettingsPopUp::OnClickMusic)));
    // Steering: two segments to pick from, the stored one highlighted with the mode's name.
    rowLabel(scene, body, -280, "STEERING");
    // The 550 of the track is two segments of 275; the highlight's size and both of its positions
    // below follow from that number.
    ui::Image& track = image(scene, "SteeringTrack", body, {{0, 1}, {kControlsX, -270}, {550, 110}}, "button",
                             look::glass, true);
    image(scene, "Edge", track.transform(), {}, "buttonEdge", look::cyan, true)
        .rectTransform()
        ->stretchToParent();
    // The position here is the mode's id: 0 for TILT and 1 for TOUCH. The same id goes to
    // OnClickControl and picks the label in SteeringHighlight, so the order cannot change in one
    // place alone.
    const char* modes[] = {"TILT", "TOUCH"};
    ui::Button* picks[2] = {};
    for (int id = 0; id < 2; ++id) {
        ButtonLook pick{"button", look::clear, "", modes[id], 36, look::grey, false};
        // The segments have a clear face, so the track shows through them; they start at 0 and
        // 275.
        picks[id] = &button(scene, "buttonControl" + std::to_string(id), track.transform(),
               {{0, 0.5f}, {float(id) * 275, 0}, {275, 110}}, pick, [popUp = Ref<SettingsPopUp>(&settings), id] {
                   if (popUp) {
                       popUp->OnClickControl(id);
                       // Comes after OnClickControl so that the visuals are loaded from the new
                       // choice and not the one before it.
                       popUp->loadSettingVisuals();
                   }
               });
    }
    // Created after the two segments, so it is drawn over them. Its 259 by 94 is one segment of
    // 275 by 110 less a margin of 8 on every side.
    ui::Image& pill = image(scene, "SteeringHighlight", track.transform(), {{0, 0.5f}, {8, 0}, {259, 94}},
                            "buttonPrimary", look::white, true);
    ui::Text& control = text(scene, "control", pill.transform(), {}, "TILT", 40, true, look::white);
    control.rectTransform()->stretchToParent();
    settings.control.reset(&control);
    auto& steering = track.gameObject().addComponent<SteeringHighlight>();
    steering.highlight.reset(pill.rectTransform());
    // The first segment starts at 0 and the second at 275; adding the margin of 8 gives 8 and 283.
    steering.tiltX = 8;
    steering.touchX = 283;
    // Each segment's text is looked up by the child name "Label". If there is none, the entry
    // stays empty and that label is simply never hidden.
    for (int id = 0; id < 2; ++id)
        if (Transform* label = picks[id]->transform().find("Label"))
            steering.labels[id].reset(label->gameObject().getComponent<ui::Text>());
    // Left-handed layout.
    rowLabel(scene, body, -410, "LEFT-HANDED");
    settings.playerLeftHanded.reset(&checkBox(scene, body, "buttonPlayerLeftHanded",
                                        {{0, 1}, {kControlsX, -400}, {110, 110}},
                                        call(settings, &SettingsPopUp::OnClickPlayerLeftHanded)));
    // The best run's ghost, beside it.
    text(scene, "GhostLabel", body, {{0, 1}, {760, -410}, {220, 90}}, "GHOST", 40, true, look::soft,
         ui::TextAnchor::MiddleLeft);
    settings.ghost.reset(&checkBox(scene, body, "buttonGhost", {{0, 1}, {1000, -400}, {110, 110}},
                                   [popUp = Ref<SettingsPopUp>(&settings)] {
                                       if (popUp) popUp->OnClickGhost();
                                   }));
    // Tilt sensitivity.
    rowLabel(scene, body, -540, "TILT SENSITIVITY");
    // Set 20 in from both ends of the 550 wide column, which gives 510. It starts at -565 and not
    // at -540 so that the thin strip is centred on its label: 540 + 45 and 565 + 20 are both 585.
    ui::Image& slideArea =
        image(scene, "sliderTiltSensitivity", body, {{0, 1}, {kControlsX + 20, -565}, {510, 40}}, "pill",
              {1, 1, 1, 0.18f}, true);
    // The strip itself takes presses, not just the handle, so a tap anywhere along it can reach
    // the slider.
    slideArea.raycastTarget = true;
    ui::Image& fill = image(scene, "Fill", slideArea.transform(), {}, "pill", look::cyan, true);
    fill.rectTransform()->stretchToParent();
    ui::Image& handle = image(scene, "Handle", slideArea.transform(), {{0.5f, 0.5f}, {0, 0}, {72, 72}},
                              "circle", look::white);
    auto& slider = slideArea.gameObject().addComponent<ui::Slider>();
    // The fill and the handle are children made beforehand, because the slider moves existing
    // rectangles and does not create them here.
    slider.targetGraphic.reset(&handle);
    slider.fillRect.reset(fill.rectTransform());
    slider.handleRect.reset(handle.rectTransform());
    // The new value is dropped: the pop-up is only told that something changed, and has the slider
    // in tiltSensitivitySlider to read it from.
    slider.onValueChanged = [popUp = Ref<SettingsPopUp>(&settings)](float) {
        if (popUp) popUp->OnTiltSensitivityValueChanged();
    };
    settings.tiltSensitivitySlider.reset(&slider);
    // Enemy rant language.
    rowLabel(scene, body, -670, "ENEMY LANGUAGE");
    ui::Image& box = image(scene, "dropdownEnemyLanguage", body, {{0, 1}, {kControlsX, -660}, {550, 100}},
                           "button", look::glass, true);
    box.raycastTarget = true;
    image(scene, "Edge", box.transform(), {}, "buttonEdge", look::cyan, true)
        .rectTransform()
        ->stretchToParent();
    ui::Text& caption = text(scene, "Caption", box.transform(), {}, "English", 38, true, look::white);
    caption.rectTransform()->stretchToParent();
    image(scene, "Arrow", box.transform(), {{1, 0.5f}, {-24, 0}, {56, 56}}, "arrowDown", look::cyan);
    auto& dropdown = box.gameObject().addComponent<ui::Dropdown>();
    // The dropdown reports a choice as a position in this list, so moving an entry changes what a
    // given number means. The caption above starts with the first entry.
    dropdown.options = {"English", "Urdu", "Mandarin", "Arabic", "Thai"};
    dropdown.captionText.reset(&caption);
    dropdown.targetGraphic.reset(&box);
    dropdown.fontSize = 36;
    // As with the slider, the index is not passed on; the pop-up holds the dropdown itself.
    dropdown.onValueChanged = [popUp = Ref<SettingsPopUp>(&settings)](int) {
        if (popUp) popUp->onDropDownValueChanged();
    };
    settings.dropdown.reset(&dropdown);
    // Play data for the makers: off, nothing is posted.
    rowLabel(scene, body, -800, "PLAY DATA");
    settings.telemetry.reset(&checkBox(scene, body, "buttonTelemetry", {{0, 1}, {kControlsX, -790}, {110, 110}},
                                       [popUp = Ref<SettingsPopUp>(&settings)] {
                                           if (popUp) popUp->OnClickTelemetry();
                                       }));
}

void buildPlayerStats(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor) {
    MainMenu& menu = parts.mainMenu;
    Transform& body =
        popUp(scene, parts, panelFor, GameScreen::PlayerStats, {1080, 720}, "PLAYER STATS", true, look::magenta);
    struct Row {
        const char* label;
        const char* name;
        const char* icon;
        // Points at the Ref inside MainMenu, so the loop can fill that field with the text it has
        // just made.
        Ref<ui::Text>* field;
    };
    Row rows[] = {{"HOURS PLAYED", "hoursPlayed", "timetravel", &menu.hoursPlayed},
                  {"VEHICLES DESTROYED", "totalVehiclesDestroyed", "missile", &menu.totalVehiclesDestroyed},
                  {"TOTAL DISTANCE", "totalDistanceTravelled", "arrowUp", &menu.totalDistanceTravelled},
                  {"BEST DISTANCE", "highestDistanceTravelled", "star", &menu.highestDistanceTravelled},
                  {"ENEMIES DESTROYED", "totalEnemiesKilled", "emp", &menu.totalEnemiesKilled}};
    // The count is written out and must match the table, or a new row is left out. The last row
    // starts at -560; a sixth at -660, 84 high, would end at 744 and leave the 720 high body.
    for (int i = 0; i < 5; ++i) {
        float y = -160 - float(i) * 100;
        image(scene, "Icon", body, {{0, 1}, {70, y - 10}, {64, 64}}, rows[i].icon, look::cyan);
        text(scene, "Label", body, {{0, 1}, {160, y}, {560, 84}}, rows[i].label, 38, true, look::soft,
             ui::TextAnchor::MiddleLeft);
        // The text shows "0" until MainMenu writes the statistic through the field set below.
        ui::Text& value = text(scene, rows[i].name, body, {{1, 1}, {-70, y}, {320, 84}}, "0", 46, true,
                               look::white, ui::TextAnchor::MiddleRight);
        rows[i].field->reset(&value);
    }
}

void buildCredits(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor) {
    MainMenu& menu = parts.mainMenu;
    Transform& body = popUp(scene, parts, panelFor, GameScreen::Credits, {1080, 700}, "CREDITS", true);
    text(scene, "CreditsText", body, {{0.5f, 1}, {0, -140}, {940, 300}},
         "A game by Brisklore\nDesign and code: Dravik\nSound synthesized in code\nType: DejaVu Sans", 38,
         false, look::soft);
    // The desktop has no store page: its two links share the row.
    const bool rates = !Application::isEditor();
    // With three buttons the centres are -330, 0 and 330; with two they are -170 and 170. The
    // faces are 300 wide, so the space between them is 30 or 40.
    const float gap = rates ? 330 : 170;
    ButtonLook link{"button", look::glass, "video", "VIDEOS", 36, look::white, true};
    button(scene, "buttonBrisklore", body, {{0.5f, 0}, {-gap, 60}, {300, 110}}, link,
           call(menu, &MainMenu::OnClickBrisklore));
    link.icon = "hand";
    link.label = "DEVELOPER";
    button(scene, "buttonDravikLinkedin", body, {{0.5f, 0}, {rates ? 0 : gap, 60}, {300, 110}}, link,
           call(menu, &MainMenu::OnClickDravikLinkedin));
    ButtonLook rate{"buttonPrimary", look::white, "star", "RATE US", 36, look::white, false};
    // Built on every platform, so rateUsButton is always set, and then switched off where there is
    // no store page. Its place at 330 is the third slot and is only on show when the other two
    // stand at -330 and 0.
    menu.rateUsButton.reset(&button(scene, "buttonRateUS", body, {{0.5f, 0}, {330, 60}, {300, 110}}, rate,
                                    call(menu, &MainMenu::OnClickRateUS))
                                 .gameObject());
    menu.rateUsButton->setActive(rates);
    // Where a link has no page yet, the button says so here.
    menu.linkNotice.reset(
        &text(scene, "linkNotice", body, {{0.5f, 0}, {0, 196}, {940, 60}}, "", 32, true, look::magenta));
}

// The action behind the menu buttons of both the pause and the results. It holds a Ref, so a press
// after the manager is gone does nothing.
std::function<void()> toMenu(UIManager& manager) {
    return [ui = Ref<UIManager>(manager)] {
        if (ui) ui->ToScreen(GameScreen::Menu);
    };
}

// One line of the results: icon, label, the statistic and the diamonds it pays.
struct ResultRow {
    const char* icon;
    const char* label;
    const char* value;    // the statistic's text field, or nullptr
    const char* diamonds; // the diamonds' text field
    // Must be set whenever value is: buildResults tests only value before it writes through this
    // pointer.
    Ref<ui::Text>* valueField;
    // Needed in every row, since it is written through without a test.
    Ref<ui::Text>* diamondsField;
};

// x counts from the body's right edge and the text is aligned to the right, so the digits of a
// column line up and a longer number grows to the left. Without wrapping it stays on one line.
ui::Text& resultCell(Scene& scene, Transform& body, const char* name, float x, float y, glm::vec4 color,
                     float size) {
    ui::Text& t = text(scene, name, body, {{1, 1}, {x, y}, {300, 64}}, "0", size, true, color,
                       ui::TextAnchor::MiddleRight);
    t.wrap = false;
    return t;
}

// The results: the reason, a table of what the run did and paid, the total and three buttons
// (menu, ride again, next level) along the bottom. The level's reward line fills the last row.
void buildResults(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor) {
    ResultsPopUps& results = parts.results;
    constexpr float kRowHeight = 70, kFirstRow = -140;
    // The title is left empty and made here instead, because the reason for the end differs from
    // ride to ride and results.title needs a hold on the text. There is no close button either, so
    // the player leaves by the buttons at the bottom.
    Transform& over = popUp(scene, parts, panelFor, GameScreen::GameOver, {1360, 960}, "", false, look::magenta);
    ui::Text& title = text(scene, "title", over, {{0.5f, 1}, {0, -30}, {1200, 96}}, "", 66, true, look::magenta);
    title.wrap = false;
    title.bestFit = true;
    title.maxSize = 66;
    results.title.reset(&title);
    // The first row has no statistic of its own, as the number picked up is also the number of
    // diamonds it pays. The order here is the order on screen.
    ResultRow rows[] = {
        {"diamond", "DIAMONDS PICKED UP", nullptr, "diamondsCollected", nullptr, &results.diamondsCollected},
        {"arrowUp", "DISTANCE (M)", "distanceTravelled", "distanceTravelledDiamonds", &results.distanceTravelled,
         &results.distanceTravelledDiamonds},
        {"timetravel", "TIME RIDDEN", "timePlayed", "timePlayedDiamonds", &results.timePlayed,
         &results.timePlayedDiamonds},
        {"missile", "SENTIENTS DESTROYED", "enemiesKilled", "enemiesKilledDiamonds", &results.enemiesKilled,
         &results.enemiesKilledDiamonds},
        {"emp", "TRAFFIC DESTROYED", "trafficVehicleDestroyed", "trafficVehicleDestroyedDiamonds",
         &results.trafficVehicleDestroyed, &results.trafficVehicleDestroyedDiamonds},
        {"boost", "AT TOP SPEED", "topSpeedMaintained", "topSpeedMaintainedDiamonds", &results.topSpeedMaintained,
         &results.topSpeedMaintainedDiamonds},
    };
    float y = kFirstRow;
    // Six rows at 70 apart run from -140 to -490 and leave y at -560, the place of the level
    // reward's row. Adding a row to the table moves that place, the rule and the total down by
    // another 70.
    for (const ResultRow& r : rows) {
        image(scene, "Icon", over, {{0, 1}, {70, y - 8}, {56, 56}}, r.icon, look::cyan);
        text(scene, "Label", over, {{0, 1}, {150, y}, {560, 64}}, r.label, 38, true, look::soft,
             ui::TextAnchor::MiddleLeft);
        if (r.value) r.valueField->reset(&resultCell(scene, over, r.value, -470, y, look::white, 42));
        r.diamondsField->reset(&resultCell(scene, over, r.diamonds, -140, y, look::cyan, 46));
        image(scene, "DiamondIcon", over, {{1, 1}, {-70, y - 12}, {48, 48}}, "diamond", look::cyan);
        y -= kRowHeight;
    }
    // The level reward's row (game/LevelScreens.cpp) sits at y, then a rule and the total.
    ui::Image& rule = image(scene, "Rule", over, {{0.5f, 1}, {0, y - kRowHeight + 4}, {1220, 4}}, "",
                            {look::magenta.r, look::magenta.g, look::magenta.b, 0.7f});
    (void)rule;
    // One row below the level reward's, and 20 more for the rule: -560 - 70 - 20 is -650. The
    // total is 96 high and ends at -746, while the buttons begin at -790 in this 960 high body, so
    // a further row would push the total into them.
    const float totalY = y - kRowHeight - 20;
    text(scene, "TotalLabel", over, {{0, 1}, {70, totalY}, {400, 96}}, "TOTAL", 56, true, look::white,
         ui::TextAnchor::MiddleLeft);
    ui::Text& multiplier = text(scene, "totalMultiplier", over, {{0.5f, 1}, {-40, totalY}, {420, 96}}, "", 44, true,
                                look::orange);
    multiplier.wrap = false;
    results.totalMultiplier.reset(&multiplier);
    ui::Text& total = resultCell(scene, over, "totalDiamonds", -140, totalY, look::cyan, 80);
    // resultCell makes every cell 300 by 64, which is too low for text of size 80; this matches
    // the height of the TOTAL label.
    total.rectTransform()->sizeDelta = {420, 96};
    results.totalDiamonds.reset(&total);
    image(scene, "DiamondIcon", over, {{1, 1}, {-62, totalY - 16}, {64, 64}}, "diamond", look::cyan);
    // The buttons: menu, ride again (filled unless the next level takes the filled face), next level.
    ButtonLook menuLook{"button", look::glass, "home", "MENU", 36, look::white, true};
    ButtonLook again{"buttonPrimary", look::white, "restart", "RIDE AGAIN", 36, look::white, false};
    // The centres at -225 and 225 leave 30 between two faces of 420.
    ui::Button& menuButton = button(scene, "buttonToScreen0", over, {{0.5f, 0}, {-225, 44}, {420, 126}}, menuLook,
                                    toMenu(parts.ui));
    ui::Button& restart = button(scene, "buttonRestart", over, {{0.5f, 0}, {225, 44}, {420, 126}}, again,
                                 call(parts.runFlow, &RunFlow::OnClickRestart));
    // Index 0 is the menu button and index 1 is ride again.
    results.gameoverButtons[0].reset(menuButton.getComponent<ui::RectTransform>());
    results.gameoverButtons[1].reset(restart.getComponent<ui::RectTransform>());
    results.gameoverButtonSprites = {"buttonEdge", "buttonPrimary"};
    // The distance between the two centres placed above, so it has to change together with them.
    results.gameoverButtonSpacing = 450;
    // The tick of the counting numbers.
    GameObject& tick = scene.createObject("ResultsCountAS", &over);
    auto& source = tick.addComponent<AudioSource>();
    source.setClip(SynthClips::shared().pickupDiamond);
    source.setVolume(0.5f);
    // Nothing plays here; the results get the source with its clip and volume ready and start it
    // themselves.
    results.countAS.reset(&source);
}

void buildRunPopUps(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor) {
    ResultsPopUps& results = parts.results;
    ButtonLook primary{"buttonPrimary", look::white, "play", "RESUME", 44, look::white, false};
    ButtonLook secondary{"button", look::glass, "restart", "RESTART", 40, look::white, true};
    // Pause.
    Transform& pause = popUp(scene, parts, panelFor, GameScreen::Pause, {860, 720}, "PAUSED", false);
    button(scene, "buttonResume", pause, {{0.5f, 1}, {0, -160}, {560, 120}}, primary,
           call(parts.runFlow, &RunFlow::onClickResume));
    // This name and buttonToScreen0 are used again in the results, so a search by name has to
    // start from the right pop-up.
    button(scene, "buttonRestart", pause, {{0.5f, 1}, {0, -300}, {560, 110}}, secondary,
           call(parts.runFlow, &RunFlow::OnClickRestart));
    // The one look is edited and used again for the next button, so icon and label are both set
    // before each call; leaving one out would repeat the previous button's.
    secondary.icon = "settings";
    secondary.label = "SETTINGS";
    button(scene, "buttonSettings", pause, {{0.5f, 1}, {0, -430}, {560, 110}}, secondary,
           call(parts.settings, &SettingsPopUp::OnClickSettings));
    secondary.icon = "home";
    secondary.label = "MENU";
    button(scene, "buttonToScreen0", pause, {{0.5f, 1}, {0, -560}, {560, 110}}, secondary, toMenu(parts.ui));
    // Results.
    buildResults(scene, parts, panelFor);
    // Revive offer.
    Transform& revive = popUp(scene, parts, panelFor, GameScreen::ReviveMe, {980, 620}, "", false, look::magenta);
    // Starts empty and is kept in reviveMePopUpTitle, as the text depends on how the ride ended.
    ui::Text& reason = text(scene, "reviveMePopUpTitle", revive, {{0.5f, 1}, {0, -40}, {880, 100}}, "", 56,
                            true, look::magenta);
    results.reviveMePopUpTitle.reset(&reason);
    text(scene, "ReviveText", revive, {{0.5f, 1}, {0, -170}, {860, 140}},
         "Watch a short video to keep riding.", 40, false, look::soft);
    // From here on primary no longer describes RESUME, so that button has to be made before this
    // point.
    primary.icon = "video";
    primary.label = "REVIVE";
    button(scene, "buttonReviveMe", revive, {{0.5f, 0}, {-230, 60}, {400, 130}}, primary,
           call(results, &ResultsPopUps::OnClickReviveMe))
        .gameObject()
        .addComponent<AdButtonTween>()
        .delayBeforeNextTween = 1; // the offer is short
    secondary.icon = "close";
    secondary.label = "NO THANKS";
    button(scene, "buttonSkipReviveMe", revive, {{0.5f, 0}, {230, 60}, {400, 130}}, secondary,
           call(results, &ResultsPopUps::SkipReviveMe));
}

// A disabled button's icon and label go grey with its face, so it reads as off at a glance.
class DisabledLabels : public Component {
public:
    Ref<ui::Button> button;
    // Held as Graphic, the type that the icon's image and the label's text share, so one loop can
    // colour both. Either may be empty.
    Ref<ui::Graphic> parts[2];
    // The colour is set every frame in both directions, so the parts turn white again as soon as
    // the button is enabled. A colour given to them elsewhere does not last.
    void lateUpdate() override {
        if (!button) return;
        for (auto& p : parts)
            if (p) p->color = button->interactable ? look::white : look::grey;
    }
};

// Five package cards in a row, each an amount and a watch button; the next one claimable today is
// lit, the others grey.
void buildDailyRewards(Scene& scene, const ScreenParts& parts, DailyRewards& daily, const PanelMaker& panelFor) {
    Transform& body = popUp(scene, parts, panelFor, GameScreen::Rewards, {1500, 760}, "DAILY REWARDS", true);
    text(scene, "RewardsText", body, {{0.5f, 1}, {0, -130}, {1300, 60}},
         "Five packs of diamonds a day, one short video each.", 36, false, look::soft);
    constexpr float kCardWidth = 250, kGap = 24;
    // n counts from 1 for the names, the card's label and OnClickDailyReward; the arrays of
    // DailyRewards count from 0 and so use n - 1.
    for (int n = 1; n <= DailyRewards::kPackages; ++n) {
        const std::string id = std::to_string(n);
        // The 3 is the middle one of five cards, which puts the centres at -548, -274, 0, 274 and
        // 548. Together they take 1346 of the body's 1500. Another number of packages needs
        // another middle and a new look at the width.
        const float x = (float(n) - 3) * (kCardWidth + kGap);
        ui::Image& card = glassPanel(scene, "dailyRewardPackage" + id, body, {{0.5f, 0}, {x, 60}, {kCardWidth, 470}},
                                     look::cyan);
        ui::Text& day = text(scene, "PackLabel", card.transform(), {{0.5f, 1}, {0, -20}, {230, 56}}, "PACK " + id,
                             36, true, look::white);
        ui::Image& icon = image(scene, "Icon", card.transform(), {{0.5f, 1}, {0, -96}, {120, 120}}, "diamond",
                                look::cyan);
        ui::Text& cost = text(scene, "dailyRewardedAdCost" + id, card.transform(), {{0.5f, 1}, {0, -236}, {230, 80}},
                              "0", 60, true, look::cyan);
        cost.wrap = false;
        ButtonLook watch{"buttonPrimary", look::white, "video", "WATCH", 32, look::white, false};
        ui::Button& b = button(scene, "buttonDailyReward" + id, card.transform(), {{0.5f, 0}, {0, 24}, {222, 104}},
                               watch, call(daily, &DailyRewards::OnClickDailyReward, n));
        b.gameObject().addComponent<AdButtonTween>(); // pulses while its package can be claimed, within its card
        auto& grey = b.gameObject().addComponent<DisabledLabels>();
        grey.button.reset(&b);
        // Both parts are found by the child names that button uses; a missing one stays empty and
        // is skipped. This `icon` exists only within the if, so the package below still gets the
        // card's diamond.
        if (Transform* icon = b.transform().find("Icon")) grey.parts[0].reset(icon->gameObject().getComponent<ui::Image>());
        if (Transform* label = b.transform().find("Label")) grey.parts[1].reset(label->gameObject().getComponent<ui::Text>());
        // Label, diamond, amount and button, in that order: the position is all that tells the
        // four apart.
        daily.dailyRewardPackages[size_t(n - 1)] = {Ref<GameObject>(&day.gameObject()),
                                                   Ref<GameObject>(&icon.gameObject()),
                                                   Ref<GameObject>(&cost.gameObject()),
                                                   Ref<GameObject>(&b.gameObject())};
        // The amount is kept twice: as an object in the package, to be shown or hidden with it,
        // and as a text here, to have its number written.
        daily.dailyRewardedAdCosts[size_t(n - 1)].reset(&cost);
    }
}

void buildOffers(Scene& scene, const ScreenParts& parts, DailyRewards& daily, const PanelMaker& panelFor) {
    ButtonLook primary{"buttonPrimary", look::white, "video", "WATCH", 44, look::white, false};
    ButtonLook secondary{"button", look::glass, "", "NO THANKS", 40, look::white, true};
    // Made without a close button, so the two buttons below are the only answers the panel offers.
    Transform& dd = popUp(scene, parts, panelFor, GameScreen::DoubleDiamonds, {1000, 620}, "DOUBLE DIAMONDS", false);
    image(scene, "Icon", dd, {{0.5f, 1}, {0, -140}, {110, 110}}, "diamond", look::cyan);
    text(scene, "OfferText", dd, {{0.5f, 1}, {0, -260}, {880, 110}},
         "Watch a short video and every diamond of this ride counts twice.", 38, false, look::soft);
    button(scene, "buttonDoubleDiamonds", dd, {{0.5f, 0}, {-230, 56}, {400, 130}}, primary,
           call(parts.offers, &OfferPopUps::OnClickDoubleDiamonds))
        .gameObject()
        .addComponent<AdButtonTween>();
    button(scene, "buttonDoubleDiamondsSkip", dd, {{0.5f, 0}, {230, 56}, {400, 130}}, secondary,
           call(parts.offers, &OfferPopUps::OnClickDoubleDiamondsSkip));

    buildDailyRewards(scene, parts, daily, panelFor);

    // Unlike the offer above, this one asks nothing, so the close button is all it needs.
    Transform& unlocked =
        popUp(scene, parts, panelFor, GameScreen::PowerupUnlocked, {980, 600}, "POWERUP UNLOCKED", true);
    // The new powerup rocks, as if held up to be seen.
    image(scene, "Icon", unlocked, {{0.5f, 0.5f}, {0, -20}, {160, 160}}, "powerup", look::cyan)
        .gameObject()
        .addComponent<TiltAnimation>();
}

} // namespace

void buildPopUps(Scene& scene, const ScreenParts& parts, const PanelMaker& panelFor) {
    buildRunPopUps(scene, parts, panelFor);
    buildSettings(scene, parts, panelFor);
    buildPlayerStats(scene, parts, panelFor);
    // DailyRewards is not among the ScreenParts, so it is added here, on the UIManager's object.
    // It has to exist before buildOffers, which fills its packages and ties the watch buttons to
    // it.
    auto& daily = parts.ui.gameObject().addComponent<DailyRewards>();
    daily.screens.reset(&parts.ui);
    daily.mainMenu.reset(&parts.mainMenu);
    buildOffers(scene, parts, daily, panelFor);
    buildCredits(scene, parts, panelFor);
}

} // namespace hl::menu
