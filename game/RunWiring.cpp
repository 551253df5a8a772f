// Who hears what the bike and the garage announce. The order of the connections below is the
// order things happen in a run: a system that resets at run start adds one line here.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/GameAssembly.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "ride/BulletPooling.h"
#include "ride/CameraScript.h"
#include "ride/GhostRider.h"
#include "ride/Player.h"
#include "ride/RunState.h"
#include "ride/Shield.h"
#include "services/AdsManager.h"
#include "services/CustomAnalytics.h"
#include "ui/DailyRewards.h"
#include "ui/HudAvatar.h"
#include "ui/HudCountdown.h"
#include "ui/LevelHud.h"
#include "ui/OfferPopUps.h"
#include "ui/ResultsPopUps.h"
#include "ui/RunHud.h"
#include "ui/UIManager.h"
#include "ui/UpgradePopUp.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/InGameTutorial.h"
#include "world/LevelManager.h"
#include "world/ParkedVehicle.h"
#include "world/RoadPooling.h"
#include "world/SpawnManager.h"
#include "world/TrafficPooling.h"

#include <vector>

namespace hl {

namespace {

// Every component of type T in the scene when the event fires, through a list kept between calls.
template <class T, class F> auto for_each_in_scene(Scene& scene, F f) {
    return [&scene, f, found = std::vector<T*>()]() mutable {
        found.clear();
        scene.findObjectsOfType(found);
        for (T* t : found) f(*t);
    };
}

void wire_run_start(Scene& scene, Player& player) {
    RunEvents& run = player.events;
    Ref<Player> bike(&player);

    // A lesson left open in the last run is taken back, unstored, before anything restarts.
    run.starting.connect([] {
        if (InGameTutorial* t = InGameTutorial::Instance()) t->withdrawTutorial();
    });
    // The level first: everything after it may read which level this run is.
    run.starting.connect([] {
        if (LevelManager* level = LevelManager::Instance()) level->setLevel(level->currentLevel);
    });
    // Its start in the makers' telemetry (not from the desktop build).
    run.starting.connect([bike] {
        LevelManager* level = LevelManager::Instance();
        CustomAnalytics* analytics = CustomAnalytics::Instance();
        if (!bike || !level || !analytics || Application::isEditor()) return;
        bike->startRoutine(analytics->LevelEvent(level->currentLevel, LevelStatus::Start));
    });
    // The enemy left ahead of the bike goes quietly.
    run.starting.connect([bike] {
        if (bike) bike->DisableEnemy(false);
    });
    run.starting.connect([] {
        if (CameraScript* cam = CameraScript::Instance()) cam->GameplayStarted();
    });
    run.starting.connect([] {
        if (RoadPooling* road = RoadPooling::Instance()) road->setRoadPositions();
    });
    run.starting.connect([] {
        if (TrafficPooling* traffic = TrafficPooling::Instance()) traffic->GameplayStarted();
    });
    run.starting.connect([] {
        if (EnemySpawnManager* enemies = EnemySpawnManager::Instance()) enemies->GameplayStarted();
    });
    run.starting.connect(for_each_in_scene<SpawnManager>(scene, [](SpawnManager& s) { s.GameplayStarted(); }));
    // The bike's own bullet and impact pools (holder 0); the enemies' pools live across runs.
    run.starting.connect(for_each_in_scene<BulletPooling>(scene, [](BulletPooling& p) {
        if (p.holder == 0) p.GameplayStarted();
    }));
    run.starting.connect(for_each_in_scene<BulletImpactPooling>(scene, [](BulletImpactPooling& p) {
        if (p.holder == 0) p.GameplayStarted();
    }));
    // The enemies' bullets and marks of the last run leave the road.
    run.starting.connect(for_each_in_scene<BulletPooling>(scene, [](BulletPooling& p) { p.putAway(); }));
    run.starting.connect(for_each_in_scene<BulletImpactPooling>(scene, [](BulletImpactPooling& p) { p.putAway(); }));

    // The best run's ghost rides endless runs; this run's path is sampled from its start.
    run.starting.connect([ghost = Ref<GhostRider>(scene.findObjectOfType<GhostRider>())] {
        LevelManager* level = LevelManager::Instance();
        Garage* garage = Garage::Instance();
        if (ghost) ghost->runStarting(level ? level->currentLevel : 0, garage ? garage->getHBID() : 0);
    });
    // A restart from the pause panel has its own start: no resume count.
    run.starting.connect([countdown = Ref<HudResumeCountdown>(scene.findObjectOfType<HudResumeCountdown>(true))] {
        if (countdown) countdown->cancel();
    });
    // The bike is loaded: the HUD shows it.
    Ref<RunHud> hud(scene.findObjectOfType<RunHud>());
    run.started.connect([hud] {
        if (hud) {
            hud->showDiamondsCollected(0);
            hud->updateInventoryVisuals();
        }
    });
    run.started.connect([portrait = Ref<HudAvatar>(scene.findObjectOfType<HudAvatar>(true))] {
        if (portrait) portrait->GameplayStarted();
    });
    run.headStart.connect([hud] {
        if (hud) hud->headStartAnimation();
    });
    player.abilityUsed.connect([hud] {
        if (hud) hud->updateInventoryVisuals();
    });

    // The pickups light the HUD's glows; the spawners lay the road only while a run is on.
    PickupEvents& pickups = player.pickupEvents;
    pickups.healthRestored.connect([hud](float share) {
        if (hud) hud->showHealthGlow(share, 1);
    });
    pickups.refuelled.connect([hud] {
        if (hud) hud->showFuelGlow(1);
    });
    pickups.diamondCollected.connect([hud](int n) {
        if (hud) hud->showDiamondsCollected(n);
    });
    SpawnManager::runIsOn = &RunState::riding;
    // The results take the head start off the distance only in a run that performed one.
    Ref<ResultsPopUps> results(scene.findObjectOfType<ResultsPopUps>());
    run.starting.connect([results] {
        if (results) results->runStarting();
    });
    run.headStart.connect([results] {
        if (results) results->headStartPerformed();
    });
}

// Every traffic vehicle destroyed counts for the run's statistics.
void wire_traffic(Player& player) {
    if (TrafficPooling* traffic = TrafficPooling::Instance())
        traffic->vehicleDestroyed.connect([bike = Ref<Player>(&player)](TrafficVehicle&) {
            if (bike) bike->countTrafficVehicleDestroyed();
        });
}

// The sentients hunt the bike: they read whether a run is on and the bike is down, and tell it of
// each new enemy and each kill; marks on an enemy let go of it before it leaves the road.
void wire_enemies(Scene& scene, Player& player) {
    EnemySpawnManager* enemies = EnemySpawnManager::Instance();
    if (!enemies) return;
    Ref<Player> bike(&player);
    EnemyBikeLink& link = enemies->bikeLink;
    link.riding = [] { return RunState::riding(); };
    link.stageChanged = [hud = Ref<RunHud>(scene.findObjectOfType<RunHud>())](int stage) {
        if (hud) hud->displayHeat(stage);
    };
    link.inMenus = [] { return RunState::inMenus(); };
    link.bikeImmobilized = [bike] { return bike && bike->immobilized; };
    link.created = [bike](Enemy& e) {
        if (bike) bike->setActiveEnemy(&e);
    };
    link.killed = [bike] {
        if (!bike) return;
        bike->countEnemyKilled();
        if (Shield* s = bike->shield.get()) s->DeactivateShield();
    };
    Ref<BulletImpactPooling> marks;
    for (BulletImpactPooling* p : scene.findObjectsOfType<BulletImpactPooling>(true))
        if (p->holder == 0) marks.reset(p);
    link.removed = [marks](Enemy& e) {
        if (marks) marks->dereferenceObjects(e.gameObject());
    };
}

void wire_run_end(Scene& scene, Player& player) {
    RunEvents& run = player.events;
    Ref<ResultsPopUps> results(scene.findObjectOfType<ResultsPopUps>());
    run.reviveOffered.connect([results](const std::string& reason) {
        if (results) results->showReviveMePopUp(reason);
    });
    // A revived run goes on with its level as it was.
    run.revived.connect([] {
        if (LevelManager* level = LevelManager::Instance()) level->continueLevel();
    });
    run.ended.connect([results](const RunResult& result) {
        if (results) results->OnGameOver(result);
    });
    // An endless run that went further than the best becomes the ghost of the next ones.
    Ref<GhostRider> ghost(scene.findObjectOfType<GhostRider>());
    run.ended.connect([ghost](const RunResult& result) {
        if (ghost) ghost->runEnded(result);
    });
}

// The level runs its timer and completes only while the bike rides; its end stops the bike with
// its title; the HUD shows what was selected; the powerup pop-up opens from the screens.
void wire_level(Player& player) {
    LevelManager* level = LevelManager::Instance();
    if (!level) return;
    Ref<Player> bike(&player);
    level->runOn = [bike] { return RunState::riding() && bike && !bike->immobilized; };
    level->stopRun = [bike](const char* reason) {
        if (!bike || bike->immobilized) return;
        bike->gameOverReason = reason;
        bike->DisableMe();
    };
    level->levelSelected = [hud = Ref<LevelHud>(player.scene().findObjectOfType<LevelHud>(true))](
                               int levelNo, const std::string& instruction) {
        if (hud) {
            hud->setLevelNoFeedback(levelNo);
            hud->setCurrentInstruction(instruction);
        }
    };
    level->openPowerupUnlocked = [offers = Ref<OfferPopUps>(player.scene().findObjectOfType<OfferPopUps>(true))] {
        if (offers) offers->showPowerupUnlockPopup();
    };
}

// The garage's turn to the road sends its bike off; the bike's arrival starts the run. The
// display bikes show their armour upgrades only on the garage screens.
void wire_garage(Garage& garage) {
    garage.onExitTurned = [](GameObject& bike) {
        if (ParkedVehicle* pv = bike.getComponent<ParkedVehicle>())
            pv->moveItForward();
        else
            Log::error("garage: display bike %s cannot drive off", bike.name().c_str());
    };
    for (auto& bike : garage.garageHoverBikes) {
        ParkedVehicle* pv = bike ? bike->getComponent<ParkedVehicle>() : nullptr;
        if (!pv) continue;
        pv->onDroveOff = [] {
            if (UIManager* ui = UIManager::Instance()) ui->ToScreen(GameScreen::Gameplay);
        };
        pv->showsUpgrades = [] {
            UIManager* ui = UIManager::Instance();
            return ui && int(ui->currentScreen()) <= int(GameScreen::Upgrades);
        };
    }
}

// What a video's end grants reaches the screens, the bike and the data store from here.
void wire_ads(Scene& scene) {
    AdsManager* ads = scene.findObjectOfType<AdsManager>(true);
    if (!ads) return;
    AdRewards& r = ads->rewards;
    Ref<OfferPopUps> offers(scene.findObjectOfType<OfferPopUps>(true));
    Ref<ResultsPopUps> results(scene.findObjectOfType<ResultsPopUps>(true));
    Ref<DailyRewards> daily(scene.findObjectOfType<DailyRewards>(true));
    r.doubleDiamonds = [offers] {
        if (offers) offers->giveDoubleDiamondReward();
    };
    r.doubleDiamondsDeclined = [offers] {
        if (offers) offers->doubleDiamondsDeclined();
    };
    r.revive = [results] {
        if (results) results->giveReviveReward();
    };
    r.reviveDeclined = [results] {
        if (results) results->SkipReviveMe();
    };
    r.interstitialEnded = [results] {
        if (results) results->interstitialEnded();
    };
    r.dailyReward = [daily](int package) {
        if (daily) daily->giveDailyReward(package);
    };
    r.adReady = [daily] {
        if (daily) daily->adBecameReady();
    };
    // The free upgrade: the open upgrade pop-up shows it; without one, the pending offer's stat
    // still rises one level, once, and the record is saved.
    Ref<UpgradePopUp> upgradePopUp(scene.findObjectOfType<UpgradePopUp>(true));
    r.freeUpgrade = [upgradePopUp] {
        if (upgradePopUp && upgradePopUp->grantFreeUpgrade()) return;
        InGameData* store = InGameData::Instance();
        if (!store) return;
        PlayerData& p = store->playerData;
        if (p.freeUpgradeOfferDecision == "HANDLING" || p.freeUpgradeOfferDecision == "BRAKE") {
            if (p.freeUpgradeOfferDecision == "HANDLING")
                store->upgradeHandlingLevel();
            else
                store->upgradeBrakeLevel();
            p.timeSinceLastFreeUpgradeOffer = 0;
            p.freeUpgradeClaimed = true;
            p.freeUpgradeOfferDecision.clear();
        }
        if (SaveSerial* save = SaveSerial::Instance()) save->SaveData();
    };
    r.freeUpgradeDeclined = [upgradePopUp] {
        if (upgradePopUp) upgradePopUp->freeUpgradeDeclined();
    };
}

} // namespace

void wireGame(Scene& scene) {
    if (Player* player = scene.findObjectOfType<Player>()) {
        wire_run_start(scene, *player);
        wire_run_end(scene, *player);
        wire_traffic(*player);
        wire_level(*player);
        wire_enemies(scene, *player);
    } else {
        Log::error("game: no bike in the scene; the run has no listeners");
    }
    if (Garage* garage = Garage::Instance()) wire_garage(*garage);
    wire_ads(scene);
}

} // namespace hl
