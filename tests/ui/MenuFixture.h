/*
 * Builds a small working copy of the game's menus for tests: save data, ads, a garage and the
 * screen panels, wired to each other by reference and callback. SetUp() resets the global services
 * and makes the run owner; a test then calls start(), or build() followed by its own first frame,
 * before it touches a screen. From there frame() and run() move input, engine and tweens forward.
 * The scene owns the objects, and the pointers kept here are plain views into it that TearDown()
 * leaves dangling.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "run/RunOwner.h"
#include "ride/Player.h"
#include "services/AdsManager.h"
#include "tests/support/TestSupport.h"
#include "ui/DailyRewards.h"
#include "ui/GarageScreen.h"
#include "ui/GarageTurntable.h"
#include "ui/MainMenu.h"
#include "ui/MenuAudio.h"
#include "ui/OfferPopUps.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunFlow.h"
#include "ui/RunHud.h"
#include "ui/ScreenData.h"
#include "ui/ScreenEntry.h"
#include "ui/SettingsPopUp.h"
#include "ui/UIManager.h"
#include "world/LevelManager.h"
#include "world/ParkedVehicle.h"

#include <cmath>
#include <gtest/gtest.h>

namespace hl::test {

// The menus over a garage of five bikes, in a fresh data folder, stepped at 60 frames a second.
// The panels hold just the authored references the screen manager and its components work on.
class MenuFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Paths, preferences, active scene, time, input and tweens are global and outlive a test, so
    // each is set afresh here. The data path and preferences come first, so that components
    // created later find the empty folder.
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Editor);
        Prefs::load(dir.path());
        Scene::setActive(&scene);
        Time::reset();
        Input::reset();
        Tweens::killAll();
        // The engine steps tweens through this hook. It passes scaled and unscaled time, so a
        // tween can also run while the time scale is 0.
        engine.hooks.tweens = [](float dt, float unscaled) { Tweens::update(dt, unscaled); };
        runOwner = &scene.createObject("Run").addComponent<RunOwner>();
    }
    // Tweens go first, since they may still refer to objects that clear() destroys. The active
    // scene is then unset because it points at a member of this fixture, and the time scale is
    // restored because tests set it to 0.
    void TearDown() override {
        Tweens::killAll();
        scene.clear();
        Scene::setActive(nullptr);
        Time::setTimeScale(1);
    }

    // Everything but the first frame: the manager starts up on it.
    void build() {
        // The data objects come first, then the garage, then the screens. handScreenData() runs
        // last, over a scene that already holds all of them.
        GameObject& data = scene.createObject("GameData");
        data.addComponent<SaveSerial>();
        store = &data.addComponent<InGameData>(std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json");
        ads = &data.addComponent<AdsManager>();
        buildGarage();
        buildUi();
        wireAds();
        handScreenData(scene);
    }
    // Use this when a test wants the menus up and running. Use build() alone when it has to change
    // something before the manager starts.
    void start() {
        build();
        frame();
    }

    // A run's end as the game wires it: the run's owner pays it (with the level's reward and the
    // time since start-up, as no camera marks the start here), then the results show it.
    void finishRun(const RunResult& run) {
        RunEnding ending;
        // Without a level manager the ending keeps its default reward.
        if (LevelManager* level = LevelManager::Instance()) ending.levelReward = level->rewardDue();
        ending.secondsRidden = Time::timeSinceLevelLoad();
        runOwner->finish(run, ending);
        // The results exist only after build(), so a test that has just the run owner can still
        // finish a run.
        if (results) results->OnGameOver(run);
    }

    // Input opens its frame before the engine steps, so components see this frame's input state
    // while they update.
    void frame() {
        Input::beginFrame();
        engine.frame(kFrame);
    }
    // Turns seconds into whole frames by rounding: 0.7 s is 42 frames and 0.3 s is 18. Cutting off
    // instead could lose a frame when the division lands just under a whole number. These are real
    // seconds, so frames keep passing while the time scale is 0.
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i)
            frame();
    }

    // Reads the panel's own switch, not its parents'. This and panel() need a screen that has a
    // name, because buildUi() leaves the slots of nameless ones empty.
    bool active(GameScreen s) const { return ui->screens[size_t(s)]->gameObject().activeSelf(); }
    ui::RectTransform& panel(GameScreen s) const { return *ui->screens[size_t(s)]; }
    // Child 0 is the left cluster and child 1 the right one, in the order buildUi() creates them.
    ui::RectTransform& cluster(int child) const {
        return *panel(GameScreen::Gameplay)
                    .transform()
                    .child(child)
                    ->gameObject()
                    .getComponent<ui::RectTransform>();
    }
    // Valid for pop-ups only: they are given a body as their first child.
    Transform& body(GameScreen s) const { return *panel(s).transform().child(0); }
    // Reads the image on the panel itself, which buildUi() adds to pop-ups only.
    float dimmerAlpha(GameScreen s) const { return panel(s).getComponent<ui::Image>()->color.a; }

    // Members are destroyed in reverse order: the engine, which refers to the scene, goes before
    // it, and the folder goes last.
    TempDir dir;
    Scene scene;
    Engine engine{scene};
    // Apart from runOwner, which SetUp() fills, these stay null until build() has run.
    InGameData* store = nullptr;
    RunOwner* runOwner = nullptr; // the scene's run owner, made first
    Garage* garage = nullptr;
    GameObject* disk = nullptr;
    UIManager* ui = nullptr;
    GarageTurntable* turntable = nullptr;
    RunHud* hud = nullptr;
    MenuAudio* audio = nullptr;
    MainMenu* mainMenu = nullptr;
    GarageScreen* garageScreen = nullptr;
    SettingsPopUp* settings = nullptr;
    ResultsPopUps* results = nullptr;
    OfferPopUps* offers = nullptr;
    DailyRewards* daily = nullptr;
    RunFlow* runFlow = nullptr;
    ScreenEntry* entry = nullptr;
    AdsManager* ads = nullptr;

    // The run's bike, handed to every screen that drives or reads it.
    void setBike(Player* bike) {
        // Needs build() to have run, as it writes into four screens without checking them. Passing
        // null takes the bike away again.
        runFlow->player.reset(bike);
        hud->player.reset(bike);
        results->player.reset(bike);
        settings->player.reset(bike);
    }

private:
    // As the game's menu builder hands them over: each screen gets the switch and the screens it drives.
    void wireScreens() {
        // Runs once all the components on the manager object exist, since it dereferences them.
        // The entry is the exception and is created here.
        runFlow->screens.reset(ui);
        runFlow->offers.reset(offers);
        runFlow->turntable.reset(turntable);
        runFlow->hud.reset(hud);
        offers->screens.reset(ui);
        offers->runFlow.reset(runFlow);
        hud->screens.reset(ui);
        mainMenu->screens.reset(ui);
        garageScreen->audio.reset(audio);
        garageScreen->mainMenu.reset(mainMenu);
        settings->screens.reset(ui);
        settings->audio.reset(audio);
        results->screens.reset(ui);
        results->offers.reset(offers);
        daily->screens.reset(ui);
        daily->mainMenu.reset(mainMenu);
        entry = &ui->gameObject().addComponent<ScreenEntry>();
        entry->runFlow.reset(runFlow);
        entry->garageScreen.reset(garageScreen);
        entry->mainMenu.reset(mainMenu);
        entry->dailyRewards.reset(daily);
        entry->audio.reset(audio);
        // The manager reports screen changes and its own start through these callbacks, and the
        // entry passes them on to the screens. They must be set before the manager's first frame,
        // or its start would go unheard.
        ui->onLeaving = [this](GameScreen from, GameScreen to) { entry->leaving(from, to); };
        ui->onEntered = [this](GameScreen from, GameScreen to) { entry->entered(from, to); };
        ui->onStarted = [this] { entry->started(); };
    }

    // As the game's scene wires them: a video's end reaches the offers.
    void wireAds() {
        // Taken by reference so that the callbacks land in the ads manager itself and not in a
        // copy. Each one looks up its screen when called, not when assigned.
        AdRewards& r = ads->rewards;
        r.doubleDiamonds = [this] { offers->giveDoubleDiamondReward(); };
        // A declined video has its own callback, so the offer is answered either way; the same
        // goes for the revive below.
        r.doubleDiamondsDeclined = [this] { offers->doubleDiamondsDeclined(); };
        r.revive = [this] { results->giveReviveReward(); };
        r.reviveDeclined = [this] { results->SkipReviveMe(); };
        r.interstitialEnded = [this] { results->interstitialEnded(); };
        r.dailyReward = [this](int package) { daily->giveDailyReward(package); };
        r.adReady = [this] { daily->adBecameReady(); };
    }

    void buildGarage() {
        disk = &scene.createObject("Disk");
        GameObject& go = scene.createObject("Garage");
        // The garage stays off while it is being filled and is switched on at the end, so it
        // becomes active with its disk and all five bikes in place.
        go.setActive(false);
        garage = &go.addComponent<Garage>();
        garage->Disk.reset(disk);
        // Wired as the game's scene wires them: the turn drives the bike off, its arrival opens the run.
        garage->onExitTurned = [](GameObject& bike) { bike.getComponent<ParkedVehicle>()->moveItForward(); };
        for (int id = 0; id < 5; ++id) {
            // The bikes are children of the disk, so turning the disk carries them round.
            GameObject& bike = scene.createObject("Bike" + std::to_string(id), &disk->transform());
            auto& pv = bike.addComponent<ParkedVehicle>();
            pv.HBID = id;
            // The screen manager does not exist yet at this point. The callback reads the pointer
            // when a bike has driven off, by which time buildUi() has set it.
            pv.onDroveOff = [this] { ui->ToScreen(GameScreen::Gameplay); };
            // The two lists run in parallel: the same index must mean the same bike in both. Here
            // the id equals the index, 0 to 4.
            garage->garageHoverBikes.emplace_back(&bike);
            garage->garageHoverBikeIds.push_back(id);
        }
        go.setActive(true);
    }

    ui::Text& text(const std::string& name, Transform& parent) {
        return ui::createUiObject(scene, name, &parent).gameObject().addComponent<ui::Text>();
    }
    GameObject& object(const std::string& name, Transform& parent) {
        return ui::createUiObject(scene, name, &parent).gameObject();
    }

    void buildUi() {
        GameObject& managerObject = scene.createObject("UIManager");
        // Kept off until the last line of this method, so that no component on it becomes active
        // with half of its references set.
        managerObject.setActive(false);
        ui = &managerObject.addComponent<UIManager>();
        // One slot for each screen number, so a screen's value can index the list directly, even
        // where the slot stays empty.
        ui->screens.resize(kGameScreenCount);
        turntable = &managerObject.addComponent<GarageTurntable>();
        hud = &managerObject.addComponent<RunHud>();
        runFlow = &managerObject.addComponent<RunFlow>();
        offers = &managerObject.addComponent<OfferPopUps>();
        daily = &managerObject.addComponent<DailyRewards>();
        audio = &managerObject.addComponent<MenuAudio>();
        mainMenu = &managerObject.addComponent<MainMenu>();
        garageScreen = &managerObject.addComponent<GarageScreen>();
        settings = &managerObject.addComponent<SettingsPopUp>();
        results = &managerObject.addComponent<ResultsPopUps>();
        wireScreens();
        Transform& root = ui::createCanvas(scene).transform();
        for (int i = 0; i < kGameScreenCount; ++i) {
            // A number without a name has no panel, so its slot is left unset.
            if (gameScreenName(i)[0] == '\0') continue;
            ui::RectTransform& p = ui::createUiObject(scene, gameScreenName(i), &root);
            p.stretchToParent();
            if (isPopUp(GameScreen(i))) {
                // The dimmer starts fully transparent, so dimmerAlpha() reads 0 until something
                // fades it in.
                p.gameObject().addComponent<ui::Image>().color = {0, 0, 0, 0};
                ui::createUiObject(scene, "Body", &p.transform());
            }
            // Every panel starts hidden; which one opens is left to the screen manager.
            p.gameObject().setActive(false);
            ui->screens[size_t(i)].reset(&p);
        }
        Transform& hudPanel = panel(GameScreen::Gameplay).transform();
        // The order is relied on by cluster(): left first, right second.
        ui::createUiObject(scene, "LeftCluster", &hudPanel);
        ui::createUiObject(scene, "RightCluster", &hudPanel);

        Transform& tab = panel(GameScreen::Tab).transform();
        mainMenu->diamonds.reset(&text("diamonds", tab));
        garageScreen->hoverbikeName.reset(&text("hoverbikeName", tab));
        // The selected look comes first and the normal one second; the four tab images below share
        // this pair.
        ui->tabButtonSprites = {"selected", "normal"};
        for (int i = 0; i < 4; ++i)
            ui->buttonImages.emplace_back(&object("tab" + std::to_string(i), tab).addComponent<ui::Image>());
        mainMenu->rewardNotificationDot.reset(&object("RewardDot", tab));

        Transform& menu = panel(GameScreen::Menu).transform();
        garageScreen->buttonPlay.reset(&object("buttonPlay", menu));

        Transform& garagePanel = panel(GameScreen::Garage).transform();
        garageScreen->iconLock.reset(&object("iconLock", garagePanel));
        GameObject& purchase = object("buttonPurchase", garagePanel);
        garageScreen->buttonPurchase.reset(&purchase);
        garageScreen->buttonPurchaseImage.reset(&purchase.addComponent<ui::Image>());
        garageScreen->buttonPurchaseCost.reset(&text("buttonPurchaseCost", purchase.transform()));
        garageScreen->buttonPurchaseSprites = {"affordable", "tooExpensive"};
        // Seven sprites for the seven icons and texts made in the loop below. The three lists go
        // by the same index, so an ability added to one needs an entry in the others.
        garageScreen->abilitiesSprites = {"diamond", "hack",    "emp",      "timetravel",
                                          "shield",  "missile", "headstart"};
        for (int i = 0; i < 7; ++i) {
            garageScreen->abilitiesIcons.emplace_back(
                &object("abilityIcon" + std::to_string(i), garagePanel).addComponent<ui::Image>());
            garageScreen->abilitiesText.emplace_back(&text("abilityText" + std::to_string(i), garagePanel));
        }
        for (int i = 0; i < 2; ++i) {
            // Each upgrade is a card that is itself the button, with its label as a child. Button
            // and label share an index.
            GameObject& card =
                object("upgradeCard" + std::to_string(i), panel(GameScreen::Upgrades).transform());
            garageScreen->buttonUpgrades.emplace_back(&card.addComponent<ui::Button>());
            garageScreen->textUpgrades.emplace_back(
                &text("upgradeLabel" + std::to_string(i), card.transform()));
        }

        // The settings and the statistics are pop-ups, so their controls go into the body and not
        // straight onto the panel.
        Transform& settingsBody = body(GameScreen::Settings);
        settings->music.reset(&object("MusicCheck", settingsBody));
        settings->sound.reset(&object("SoundCheck", settingsBody));
        settings->playerLeftHanded.reset(&object("LeftHandedCheck", settingsBody));
        settings->control.reset(&text("control", settingsBody));

        Transform& stats = body(GameScreen::PlayerStats);
        mainMenu->hoursPlayed.reset(&text("hoursPlayed", stats));
        mainMenu->totalVehiclesDestroyed.reset(&text("totalVehiclesDestroyed", stats));
        mainMenu->totalDistanceTravelled.reset(&text("totalDistanceTravelled", stats));
        mainMenu->highestDistanceTravelled.reset(&text("highestDistanceTravelled", stats));
        mainMenu->totalEnemiesKilled.reset(&text("totalEnemiesKilled", stats));

        // Both audio sources hang under the manager object, so they too stay off until it is
        // switched on.
        GameObject& music = scene.createObject("BackgroundMusic", &managerObject.transform());
        audio->backgroundMusic.reset(&music.addComponent<AudioSource>());
        // Placeholder clips spare the tests from loading real sound files.
        audio->backgroundMusic->setClip(AudioClip::placeholder("music"));
        GameObject& click = scene.createObject("MainMenuAS", &managerObject.transform());
        audio->mainMenuAS.reset(&click.addComponent<AudioSource>());
        audio->audioClips = {AudioClip::placeholder("click"), AudioClip::placeholder("purchase")};
        // Only now is everything referenced, so the manager and the screens on it can go live; the
        // manager starts up on the next frame.
        managerObject.setActive(true);
    }
};

} // namespace hl::test
