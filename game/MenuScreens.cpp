// The menus over the garage at 1920x1080: the tab bar with the balance, the main menu, the garage
// screen and the run's panel; the pop-ups are in MenuPopups.cpp.
#include "game/MenuScreens.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "game/ConfigFile.h"
#include "game/GameAssembly.h"
#include "game/MenuWidgets.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "ui/Blink.h"
#include "ui/DailyRewards.h"
#include "ui/GarageScreen.h"
#include "ui/GarageTurntable.h"
#include "ui/MainMenu.h"
#include "ui/MenuAudio.h"
#include "ui/OfferPopUps.h"
#include "ui/PowerupShop.h"
#include "ui/QuitConfirm.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunFlow.h"
#include "ui/RunHud.h"
#include "ui/ScreenEntry.h"
#include "ui/SettingsPopUp.h"
#include "ui/ToAndFro.h"
#include "ui/TranslateTween.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace hl {

using namespace menu;

namespace {

// The position in both arrays is the number of the screen the tab opens, because buildTab casts
// the index to GameScreen. A reordered enum or array would send tabs to the wrong screen.
const char* kTabLabels[] = {"HOME", "GARAGE", "UPGRADES", "POWERUPS"};
const char* kTabIcons[] = {"home", "garage", "upgrade", "powerup"};

std::function<void()> toScreen(UIManager& manager, GameScreen s) {
    return [ui = Ref<UIManager>(manager), s] {
        if (ui) ui->ToScreen(s);
    };
}

ui::Text& buttonLabel(ui::Button& b) {
    // The button must have a child named "Label" that carries a ui::Text, as both lookups are
    // dereferenced directly.
    return *b.transform().find("Label")->gameObject().getComponent<ui::Text>();
}

// The bar along the top (logo, balance, settings), the selected bike's name plate and the tabs.
// The rewards button is bound once the rewards pop-up is built.
ui::Button& buildTab(Scene& scene, const ScreenParts& parts, Transform& panel) {
    UIManager& ui = parts.ui;
    ui::Text& logo = text(scene, "Logo", panel, {{0, 1}, {64, -36}, {700, 110}}, "HOVERLANE", 84, true,
                          look::cyan, ui::TextAnchor::MiddleLeft);
    logo.effect = ui::Text::Effect::Outline;
    logo.effectColor = look::magenta;
    logo.effectDistance = {3, -3};

    // Balance: always on screen in the menus.
    ui::Image& pill =
        glassPanel(scene, "DiamondBalance", panel, {{1, 1}, {-432, -44}, {330, 112}}, look::cyan);
    image(scene, "DiamondIcon", pill.transform(), {{0, 0.5f}, {20, 0}, {80, 80}}, "diamond", look::cyan);
    ui::Text& balance = text(scene, "diamonds", pill.transform(), {{1, 0.5f}, {-26, 0}, {210, 90}}, "0", 56,
                             true, look::white, ui::TextAnchor::MiddleRight);
    parts.mainMenu.diamonds.reset(&balance);

    ButtonLook round{"button", look::glass, "", "", 40, look::white, true};
    round.icon = "video";
    ui::Button& rewards = button(scene, "buttonRewards", panel, {{1, 1}, {-304, -44}, {112, 112}}, round,
                                 {});
    ui::Image& dot =
        image(scene, "RewardDot", rewards.transform(), {{1, 1}, {10, 10}, {40, 40}}, "circle", look::magenta);
    parts.mainMenu.rewardNotificationDot.reset(&dot.gameObject());
    dot.raycastTarget = false;
    dot.gameObject().addComponent<Blink>().color = look::magenta; // a reward waits
    round.icon = "star";
    button(scene, "buttonPlayerStats", panel, {{1, 1}, {-176, -44}, {112, 112}}, round,
           call(parts.mainMenu, &MainMenu::OnClickPlayerStats));
    round.icon = "settings";
    button(scene, "buttonSettings", panel, {{1, 1}, {-48, -44}, {112, 112}}, round,
           call(parts.settings, &SettingsPopUp::OnClickSettings));

    // The selected bike's name, above the tabs.
    ui::Text& name =
        text(scene, "hoverbikeName", panel, {{0.5f, 0}, {0, 206}, {960, 120}}, "", 88, true, look::white);
    name.effect = ui::Text::Effect::Outline;
    name.effectColor = {0.0f, 0.55f, 0.65f, 0.9f};
    name.wrap = false;
    name.bestFit = true;
    name.maxSize = 88;
    parts.garage.hoverbikeName.reset(&name);

    // Tabs: filled when selected, outlined otherwise.
    ui.tabButtonSprites = {"buttonPrimary", "buttonEdge"};
    // Narrow enough to keep clear of the menu's QUIT button at 16:9 (the longest label fits smaller).
    ui::Image& bar = glassPanel(scene, "TabBar", panel, {{0.5f, 0}, {0, 36}, {1180, 150}}, look::magenta);
    for (int i = 0; i < 4; ++i) {
        ButtonLook tab{"buttonEdge", {1, 1, 1, 0.95f}, kTabIcons[i], kTabLabels[i], 32, look::white, false};
        ui::Button& b =
            button(scene, "buttonToScreen" + std::to_string(i), bar.transform(),
                   {{0, 0.5f}, {22 + float(i) * 286, 0}, {270, 112}}, tab, toScreen(ui, GameScreen(i)));
        ui.buttonImages.emplace_back(b.getComponent<ui::Image>());
    }
    return rewards;
}

void buildMenu(Scene& scene, const ScreenParts& parts, Transform& panel) {
    GarageScreen& garage = parts.garage;
    text(scene, "Tagline", panel, {{0, 1}, {70, -140}, {760, 60}}, "RIDE THE NEON. OUTRUN THE SENTIENTS.", 30,
         true, look::soft, ui::TextAnchor::MiddleLeft);
    ButtonLook play{"buttonPrimary", look::white, "play", "PLAY", 72, look::white, false};
    ui::Button& b = button(scene, "buttonPlay", panel, {{1, 0}, {-64, 214}, {440, 164}}, play,
                           call(parts.runFlow, &RunFlow::OnClickPlay));
    garage.buttonPlay.reset(&b.gameObject());
    ButtonLook credits{"button", look::glass, "", "CREDITS", 34, look::soft, true};
    button(scene, "buttonCredits", panel, {{0, 0}, {64, 230}, {280, 96}}, credits,
           call(parts.mainMenu, &MainMenu::OnClickCredits));
    buildMenuStatBars(scene, panel);
}

// The abilities box holds as many rows as the shown bike fills, and says so when it has none
// rather than standing empty.
class AbilitiesFit : public Component {
public:
    Ref<ui::RectTransform> box;
    Ref<GameObject> none;
    Ref<GarageScreen> garage;
    float header = 86, row = 56, foot = 24, noneHeight = 150;
    void lateUpdate() override {
        if (!box || !garage) return;
        int rows = 0;
        for (size_t i = 0; i < garage->abilitiesText.size(); ++i)
            if (garage->abilitiesText[i] && !garage->abilitiesText[i]->text.empty()) rows = int(i) + 1;
        if (none) none->setActive(rows == 0);
        box->sizeDelta.y = rows == 0 ? header + noneHeight : header + float(rows) * row + foot;
    }
};

void buildGarageScreen(Scene& scene, GarageScreen& garage, Transform& panel) {
    // Browse beside the name plate.
    ButtonLook arrow{"button", look::glass, "arrowLeft", "", 40, look::cyan, true};
    button(scene, "buttonPreviousHoverBike", panel, {{0.5f, 0}, {-560, 210}, {130, 130}}, arrow,
           call(garage, &GarageScreen::OnClickPreviousHoverBike));
    arrow.icon = "arrowRight";
    button(scene, "buttonNextHoverBike", panel, {{0.5f, 0}, {560, 210}, {130, 130}}, arrow,
           call(garage, &GarageScreen::OnClickNextHoverBike));

    // Lock over a bike that is not owned.
    ui::Image& lock =
        image(scene, "iconLock", panel, {{0.5f, 0.5f}, {0, 365}, {110, 110}}, "lock", look::magenta);
    text(scene, "LockedCaption", lock.transform(), {{0.5f, 0}, {0, -58}, {400, 52}}, "LOCKED", 38, true,
         look::magenta);
    garage.iconLock.reset(&lock.gameObject());
    lock.gameObject().addComponent<TranslateTween>().oneDirectionMoveTime = 0.8f;

    // Drag to turn: a hand sways over the name plate.
    ui::RectTransform& hint = rect(scene, "DragHint", panel, {{0.5f, 0}, {0, 332}, {300, 96}});
    ui::Image& hand = image(scene, "DragHand", hint.transform(), {{0.5f, 0.5f}, {0, 0}, {84, 84}}, "hand", look::cyan);
    hand.raycastTarget = false;
    auto& sway = hand.gameObject().addComponent<ToAndFro>();
    sway.distance = 80;
    sway.oneDirectionMoveTime = 0.9f;

    // Purchase: the price with the diamond icon; the sprite says whether it is affordable.
    ButtonLook buy{"buttonPrimary", look::white, "diamond", "0", 64, look::white, false};
    ui::Button& purchase = button(scene, "buttonPurchase", panel, {{1, 0.5f}, {-64, -40}, {440, 160}}, buy,
                                  call(garage, &GarageScreen::OnClickPurchase));
    text(scene, "BuyCaption", purchase.transform(), {{0.5f, 1}, {0, 56}, {440, 50}}, "UNLOCK", 36, true,
         look::soft);
    garage.buttonPurchase.reset(&purchase.gameObject());
    garage.buttonPurchaseImage.reset(purchase.getComponent<ui::Image>());
    garage.buttonPurchaseCost.reset(&buttonLabel(purchase));
    garage.buttonPurchaseCost->gameObject().setName("buttonPurchaseCost");
    garage.buttonPurchaseSprites = {"buttonPrimary", "buttonEdge"};

    // The bike's abilities, seven slots.
    ui::Image& list = glassPanel(scene, "Abilities", panel, {{0, 0.5f}, {64, 60}, {520, 500}}, look::cyan);
    text(scene, "AbilitiesTitle", list.transform(), {{0.5f, 1}, {0, -16}, {480, 60}}, "ABILITIES", 38, true,
         look::cyan);
    garage.abilitiesSprites = {"diamond", "hack", "emp", "timetravel", "shield", "missile", "headstart"};
    for (int i = 0; i < 7; ++i) {
        float y = -86 - float(i) * 56;
        ui::Image& icon = image(scene, "abilityIcon" + std::to_string(i), list.transform(),
                                {{0, 1}, {28, y}, {48, 48}}, "", look::white);
        ui::Text& t =
            text(scene, "abilityText" + std::to_string(i), list.transform(), {{0, 1}, {92, y}, {400, 48}}, "",
                 32, false, look::white, ui::TextAnchor::MiddleLeft);
        garage.abilitiesIcons.emplace_back(&icon);
        garage.abilitiesText.emplace_back(&t);
    }
    ui::Text& none = text(scene, "NoAbilities", list.transform(), {{0.5f, 1}, {0, -96}, {460, 120}},
                          "NO ABILITIES OF ITS OWN\nUpgrades and powerups work on every bike", 30, false, look::soft);
    none.gameObject().setActive(false);
    auto& fit = list.gameObject().addComponent<AbilitiesFit>();
    fit.box.reset(list.rectTransform());
    fit.none.reset(&none.gameObject());
    fit.garage.reset(&garage);
}

// A panel under another stops drawing as the other comes over it (its objects stay as they are,
// for the dump and for going back): the HUD under the results, the modes panel under the level
// list. How far the cover has come is read from its motion: a pop-up's body zooms, a panel slides.
class CoveredPanel : public Component {
public:
    enum class Motion { Zoom, Slide };
    Ref<ui::CanvasGroup> group;
    Ref<UIManager> manager;
    GameScreen cover = GameScreen::GameOver;
    Motion motion = Motion::Zoom;
    float slideDistance = 2000; // the screen manager's

    void lateUpdate() override {
        if (!group || !manager) return;
        const auto& p = manager->screens[size_t(cover)];
        float covered = 0;
        if (p && p->gameObject().activeInHierarchy()) {
            if (motion == Motion::Slide)
                covered = 1 - std::clamp(std::abs(p->anchoredPosition.x) / slideDistance, 0.0f, 1.0f);
            else if (p->transform().childCount() > 0)
                covered = std::clamp(p->transform().child(0)->localScale().x, 0.0f, 1.0f);
        }
        group->alpha = 1 - covered;
    }
};

void coverPanel(UIManager& ui, Transform& covered, GameScreen cover, CoveredPanel::Motion motion) {
    auto& c = ui.gameObject().addComponent<CoveredPanel>();
    c.group.reset(&covered.gameObject().addComponent<ui::CanvasGroup>());
    c.manager.reset(&ui);
    c.cover = cover;
    c.motion = motion;
}

// The run: two side clusters (child 0 and 1) that slide in from the edges.
void buildGameplay(Scene& scene, RunFlow& runFlow, Transform& panel, UIManager& ui) {
    coverPanel(ui, panel, GameScreen::GameOver, CoveredPanel::Motion::Zoom);
    ui::RectTransform& left = fullScreen(scene, "LeftCluster", panel);
    ui::RectTransform& right = fullScreen(scene, "RightCluster", panel);
    (void)left;
    ButtonLook pause{"button", look::glass, "pause", "", 40, look::white, true};
    button(scene, "buttonPause", right.transform(), {{1, 1}, {-48, -48}, {128, 128}}, pause,
           call(runFlow, &RunFlow::OnClickPause));
}

} // namespace

void buildMenus(Scene& scene) {
    // The services the menus offer and report to (rewarded ads, analytics), unless already there.
    if (!scene.findObjectOfType<AdsManager>(true) || !scene.findObjectOfType<CustomAnalytics>(true)) {
        GameObject& services = scene.createObject("Services");
        if (!scene.findObjectOfType<AdsManager>(true)) services.addComponent<AdsManager>();
        if (!scene.findObjectOfType<CustomAnalytics>(true)) services.addComponent<CustomAnalytics>();
    }
    configureTelemetry(scene);
    // The manager is authored before it wakes.
    GameObject& managerObject = scene.createObject("UIManager");
    managerObject.setActive(false);
    UIManager& ui = managerObject.addComponent<UIManager>();
    ui.screens.resize(kGameScreenCount);
    // The screens' components sit beside the manager; the turntable and the HUD run every frame.
    auto& turntable = managerObject.addComponent<GarageTurntable>();
    auto& hud = managerObject.addComponent<RunHud>();
    auto& runFlow = managerObject.addComponent<RunFlow>();
    auto& offers = managerObject.addComponent<OfferPopUps>();
    auto& audio = managerObject.addComponent<MenuAudio>();
    auto& mainMenu = managerObject.addComponent<MainMenu>();
    auto& garage = managerObject.addComponent<GarageScreen>();
    auto& settings = managerObject.addComponent<SettingsPopUp>();
    auto& results = managerObject.addComponent<ResultsPopUps>();
    const ScreenParts parts{ui, audio, mainMenu, garage, settings, results, runFlow, offers};
    // What each screen drives, handed over before they wake.
    runFlow.screens.reset(&ui);
    runFlow.offers.reset(&offers);
    runFlow.turntable.reset(&turntable);
    runFlow.hud.reset(&hud);
    offers.screens.reset(&ui);
    offers.runFlow.reset(&runFlow);
    hud.screens.reset(&ui);
    mainMenu.screens.reset(&ui);
    garage.audio.reset(&audio);
    garage.mainMenu.reset(&mainMenu);
    settings.screens.reset(&ui);
    settings.audio.reset(&audio);
    results.screens.reset(&ui);
    results.offers.reset(&offers);

    GameObject& musicObject = scene.createObject("BackgroundMusic", &managerObject.transform());
    auto& music = musicObject.addComponent<AudioSource>();
    music.setClip(SynthClips::shared().music);
    music.setLoop(true);
    music.setVolume(0.6f);
    parts.audio.backgroundMusic.reset(&music);
    GameObject& clickObject = scene.createObject("MainMenuAS", &managerObject.transform());
    parts.audio.mainMenuAS.reset(&clickObject.addComponent<AudioSource>());
    parts.audio.audioClips = {SynthClips::shared().click, SynthClips::shared().purchase};
    ui::Button::setClickSound([click = Ref<MenuAudio>(audio)] {
        if (click) click->playMenuAudio(AudioClipType::button);
    });

    ui::Canvas& canvas = ui::createCanvas(scene, "Canvas");
    canvas.scaleMode = ui::Canvas::ScaleMode::Expand; // never narrower or shorter than the layout
    Transform& root = canvas.transform();
    auto panelFor = [&](GameScreen s) -> Transform& {
        ui::RectTransform& p = fullScreen(scene, gameScreenName(s), root);
        ui.screens[size_t(s)].reset(&p);
        p.gameObject().setActive(false);
        return p.transform();
    };
    // Draw order: screens, tab bar, the run, sliding panels, then the pop-ups on top.
    buildMenu(scene, parts, panelFor(GameScreen::Menu));
    buildGarageScreen(scene, parts.garage, panelFor(GameScreen::Garage));
    menu::buildUpgradesScreen(scene, parts, panelFor(GameScreen::Upgrades));
    menu::buildPowerupsScreen(scene, *managerObject.getComponent<PowerupShop>(), panelFor(GameScreen::Powerups));
    ui::Button& rewards = buildTab(scene, parts, panelFor(GameScreen::Tab));
    buildGameplay(scene, runFlow, panelFor(GameScreen::Gameplay), ui);
    panelFor(GameScreen::Aurora);
    coverPanel(ui, panelFor(GameScreen::GameMode), GameScreen::LevelSelection, CoveredPanel::Motion::Slide);
    panelFor(GameScreen::LevelSelection);
    menu::buildPopUps(scene, parts, panelFor);
    auto& daily = *managerObject.getComponent<DailyRewards>();
    rewards.onClick = call(daily, &DailyRewards::OnClickRewards);
    menu::buildPowerupUnlocked(scene, ui);
    menu::buildLevelScreens(scene, parts);
    menu::buildMenuExtras(scene, root, ui.screens[size_t(GameScreen::Menu)]->transform(), parts.audio);

    if (QuitConfirm* quit = scene.findObjectOfType<QuitConfirm>(true)) quit->runFlow.reset(&runFlow);

    // What the game does as the manager leaves and enters a screen.
    auto& entry = managerObject.addComponent<ScreenEntry>();
    entry.runFlow.reset(&runFlow);
    entry.garageScreen.reset(&garage);
    entry.mainMenu.reset(&mainMenu);
    entry.dailyRewards.reset(&daily);
    entry.audio.reset(&audio);
    ui.onLeaving = [e = Ref<ScreenEntry>(entry)](GameScreen from, GameScreen to) {
        if (e) e->leaving(from, to);
    };
    ui.onEntered = [e = Ref<ScreenEntry>(entry)](GameScreen from, GameScreen to) {
        if (e) e->entered(from, to);
    };
    ui.onStarted = [e = Ref<ScreenEntry>(entry)] {
        if (e) e->started();
    };

    managerObject.setActive(true);
}

} // namespace hl
