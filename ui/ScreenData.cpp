/*
 * Looks up the scene's data and service objects by type and writes a reference to them into the
 * screen components that read them. All lookups come first, then the screens are walked type by
 * type through `each`, so every screen of one run of this function shares the same objects. The
 * pointers are passed on as found, null included; a screen can therefore end up with an empty
 * reference. A new reference on a screen stays empty until a line here fills it or something else
 * does.
 */
#include "ui/ScreenData.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "ride/Player.h"
#include "ride/CameraScript.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "ui/AdPanel.h"
#include "ui/DailyRewards.h"
#include "ui/GarageScreen.h"
#include "ui/GarageTurntable.h"
#include "ui/HoverBikeStat.h"
#include "ui/HudAbilityButtons.h"
#include "ui/HudAvatar.h"
#include "ui/HudHealthBars.h"
#include "ui/MainMenu.h"
#include "ui/OfferPopUps.h"
#include "ui/Powerup.h"
#include "ui/PowerupShop.h"
#include "ui/QuitConfirm.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunFlow.h"
#include "ui/RunHud.h"
#include "ui/SettingsPopUp.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePopUp.h"
#include "ui/UpgradeScreen.h"
#include "world/EnemySpawnManager.h"
#include "world/InGameTutorial.h"
#include "world/LevelManager.h"
#include "world/TrafficPooling.h"

namespace hl {

namespace {

// Runs `hand` on each component of type T that the scene returns. With none found the loop does
// nothing, so a scene without one of the screens is not an error.
template <class T, class F> void each(Scene& scene, F&& hand) {
    for (T* c : scene.findObjectsOfType<T>(true)) hand(*c);
}

} // namespace

// Every reference is set with `reset`, so a second call replaces what the first handed over. A
// screen added to the scene later gets nothing from here until the next call.
void handScreenData(Scene& scene) {
    InGameData* data = scene.findObjectOfType<InGameData>(true);
    SaveSerial* save = scene.findObjectOfType<SaveSerial>(true);
    Garage* garage = scene.findObjectOfType<Garage>(true);
    LevelManager* levels = scene.findObjectOfType<LevelManager>(true);
    InGameTutorial* tutorial = scene.findObjectOfType<InGameTutorial>(true);
    CameraScript* camera = scene.findObjectOfType<CameraScript>(true);
    EnemySpawnManager* enemies = scene.findObjectOfType<EnemySpawnManager>(true);
    TrafficPooling* traffic = scene.findObjectOfType<TrafficPooling>(true);
    AdsManager* ads = scene.findObjectOfType<AdsManager>(true);
    CustomAnalytics* analytics = scene.findObjectOfType<CustomAnalytics>(true);
    // A missing bike is not reported below: the run HUD and the settings pop-up look it up again
    // when their reference is empty.
    Player* bike = scene.findObjectOfType<Player>();
    // Only these four are reported, and the handing goes on regardless. A missing save, tutorial,
    // camera, enemy manager, traffic, analytics or bike passes without a message.
    if (!data || !garage || !levels || !ads) Log::error("screens: the data store, garage, levels or ads are missing");

    // The menus.
    each<MainMenu>(scene, [&](MainMenu& c) { c.inGameData.reset(data); });
    each<GarageScreen>(scene, [&](GarageScreen& c) {
        c.inGameData.reset(data);
        c.garage.reset(garage);
    });
    each<GarageTurntable>(scene, [&](GarageTurntable& c) { c.garage.reset(garage); });
    each<HoverBikeStat>(scene, [&](HoverBikeStat& c) { c.inGameData.reset(data); });
    each<DailyRewards>(scene, [&](DailyRewards& c) {
        c.inGameData.reset(data);
        c.adsManager.reset(ads);
    });
    each<QuitConfirm>(scene, [&](QuitConfirm& c) { c.saveSerial.reset(save); });
    // Only the bike is set here; the pop-up's `screens` and `audio` must come from elsewhere.
    each<SettingsPopUp>(scene, [&](SettingsPopUp& c) { c.player.reset(bike); });

    // The shops.
    each<UpgradeScreen>(scene, [&](UpgradeScreen& c) { c.inGameData.reset(data); });
    each<UpgradePopUp>(scene, [&](UpgradePopUp& c) {
        c.inGameData.reset(data);
        c.saveSerial.reset(save);
        c.adsManager.reset(ads);
    });
    each<buttonUpgrade>(scene, [&](buttonUpgrade& c) {
        c.inGameData.reset(data);
        c.adsManager.reset(ads);
    });
    each<Powerup>(scene, [&](Powerup& c) { c.inGameData.reset(data); });
    each<PowerupUnlocked>(scene, [&](PowerupUnlocked& c) { c.inGameData.reset(data); });
    each<PowerupShop>(scene, [&](PowerupShop& c) {
        c.inGameData.reset(data);
        c.customAnalytics.reset(analytics);
    });

    // The run, its HUD, its end and the offers around it.
    each<RunFlow>(scene, [&](RunFlow& c) {
        c.garage.reset(garage);
        c.levelManager.reset(levels);
        c.inGameTutorial.reset(tutorial);
        c.cameraScript.reset(camera);
        c.player.reset(bike);
    });
    // The HUD's other references, such as `screens` and its ability buttons, are left as they are.
    each<RunHud>(scene, [&](RunHud& c) { c.player.reset(bike); });
    each<HudAbilityButtons>(scene, [&](HudAbilityButtons& c) { c.inGameData.reset(data); });
    each<HudAvatar>(scene, [&](HudAvatar& c) { c.garage.reset(garage); });
    each<HudHealthBars>(scene, [&](HudHealthBars& c) {
        c.enemySpawnManager.reset(enemies);
        c.trafficPooling.reset(traffic);
    });
    // Takes seven of the lookups, more than any other screen here, so it is the first to check
    // when one of those types changes.
    each<ResultsPopUps>(scene, [&](ResultsPopUps& c) {
        c.inGameData.reset(data);
        c.levelManager.reset(levels);
        c.inGameTutorial.reset(tutorial);
        c.cameraScript.reset(camera);
        c.adsManager.reset(ads);
        c.customAnalytics.reset(analytics);
        c.player.reset(bike);
    });
    each<OfferPopUps>(scene, [&](OfferPopUps& c) {
        c.inGameData.reset(data);
        c.adsManager.reset(ads);
    });
    each<AdPanel>(scene, [&](AdPanel& c) { c.inGameData.reset(data); });
}

} // namespace hl
