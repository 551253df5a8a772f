// Who hears what the bike and the garage announce. The order of the connections below is the
// order things happen in a run: a system that resets at run start adds one line here.
#include "engine/core/GameObject.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/GameAssembly.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "ride/BikeAbilities.h"
#include "ride/BikePickups.h"
#include "run/RunOwner.h"
#include "ride/BulletPooling.h"
#include "ride/CameraScript.h"
#include "ride/GhostRider.h"
#include "ride/Gun.h"
#include "ride/Player.h"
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

// The scene's one T, as the listeners below hold it.
template <class T> Ref<T> the(Scene& scene) { return Ref<T>(scene.findObjectOfType<T>(true)); }

void wire_run_start(Scene& scene, Player& player) {
    RunEvents& run = player.events;
    Ref<Player> bike(&player);
    const Ref<LevelManager> levels = the<LevelManager>(scene);

    // A lesson left open in the last run is taken back, unstored, before anything restarts.
    run.starting.connect([tutorial = the<InGameTutorial>(scene)] {
        if (tutorial) tutorial->withdrawTutorial();
    });
    // The level first: everything after it may read which level this run is.
    run.starting.connect([levels] {
        if (LevelManager* level = levels.get()) level->setLevel(level->currentLevel);
    });
    // Its start in the makers' telemetry (not from the desktop build).
    run.starting.connect([bike, levels, analytics = the<CustomAnalytics>(scene)] {
        LevelManager* level = levels.get();
        if (!bike || !level || !analytics || Application::isEditor()) return;
        bike->startRoutine(analytics->LevelEvent(level->currentLevel, LevelStatus::Start));
    });
    // The enemy left ahead of the bike goes quietly.
    run.starting.connect([bike] {
        if (bike) bike->DisableEnemy(false);
    });
    run.starting.connect([cam = the<CameraScript>(scene)] {
        if (cam) cam->GameplayStarted();
    });
    run.starting.connect([road = the<RoadPooling>(scene)] {
        if (road) road->setRoadPositions();
    });
    run.starting.connect([traffic = the<TrafficPooling>(scene)] {
        if (traffic) traffic->GameplayStarted();
    });
    run.starting.connect([enemies = the<EnemySpawnManager>(scene)] {
        if (enemies) enemies->GameplayStarted();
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
    run.starting.connect([ghost = Ref<GhostRider>(scene.findObjectOfType<GhostRider>()), levels,
                          garages = the<Garage>(scene)] {
        LevelManager* level = levels.get();
        Garage* garage = garages.get();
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
    if (BikeAbilities* abilities = player.abilities())
        abilities->abilityUsed.connect([hud] {
            if (hud) hud->updateInventoryVisuals();
        });

    // The pickups light the HUD's glows; the spawners lay the road only while a run is on.
    if (BikePickups* bikePickups = player.pickups()) {
        PickupEvents& pickups = bikePickups->pickupEvents;
        pickups.healthRestored.connect([hud](float share) {
            if (hud) hud->showHealthGlow(share, 1);
        });
        pickups.refuelled.connect([hud] {
            if (hud) hud->showFuelGlow(1);
        });
        pickups.diamondCollected.connect([hud](int n) {
            if (hud) hud->showDiamondsCollected(n);
        });
    }
    // The award takes the head start off the distance only in a run that performed one.
    Ref<RunOwner> owner(player.run);
    run.starting.connect([owner] {
        if (owner) owner->runStarting();
    });
    run.headStart.connect([owner] {
        if (owner) owner->headStartPerformed();
    });
}

// Every traffic vehicle destroyed counts for the run's statistics.
void wire_traffic(Scene& scene, Player& player) {
    if (TrafficPooling* traffic = scene.findObjectOfType<TrafficPooling>(true))
        traffic->vehicleDestroyed.connect([bike = Ref<Player>(&player)](TrafficVehicle&) {
            if (RunCounters* c = bike ? bike->counters() : nullptr) c->trafficVehicleDestroyed++;
        });
}

// The sentients hunt the bike: they read whether a run is on and the bike is down, and tell it of
// each new enemy and each kill; marks on an enemy let go of it before it leaves the road.
void wire_enemies(Scene& scene, Player& player) {
    EnemySpawnManager* enemies = scene.findObjectOfType<EnemySpawnManager>(true);
    if (!enemies) return;
    Ref<Player> bike(&player);
    EnemyBikeLink& link = enemies->bikeLink;
    link.stageChanged = [hud = Ref<RunHud>(scene.findObjectOfType<RunHud>())](int stage) {
        if (hud) hud->displayHeat(stage);
    };
    link.created = [bike](Enemy& e) {
        if (bike) bike->setActiveEnemy(&e);
    };
    link.killed = [bike] {
        if (!bike) return;
        if (RunCounters* c = bike->counters()) c->enemiesKilled++;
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
    run.revived.connect([levels = the<LevelManager>(scene)] {
        if (levels) levels->continueLevel();
    });
    // The run's owner pays the run, then the results show what it paid.
    run.ended.connect([owner = Ref<RunOwner>(player.run)](const RunResult& result) {
        RunOwner* run = owner.get();
        if (!run) return;
        RunEnding ending;
        if (LevelManager* level = LevelManager::Instance()) ending.levelReward = level->rewardDue();
        const float startedAt = CameraScript::Instance() ? CameraScript::Instance()->timeSinceLevelLoad : 0;
        ending.secondsRidden = Time::timeSinceLevelLoad() - startedAt;
        run->finish(result, ending);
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
void wire_level(Scene& scene, Player& player) {
    LevelManager* level = scene.findObjectOfType<LevelManager>(true);
    if (!level) return;
    Ref<Player> bike(&player);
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
void wire_garage(Scene& scene, Garage& garage) {
    const Ref<UIManager> screens = the<UIManager>(scene);
    garage.onExitTurned = [](GameObject& bike) {
        if (ParkedVehicle* pv = bike.getComponent<ParkedVehicle>())
            pv->moveItForward();
        else
            Log::error("garage: display bike %s cannot drive off", bike.name().c_str());
    };
    for (auto& bike : garage.garageHoverBikes) {
        ParkedVehicle* pv = bike ? bike->getComponent<ParkedVehicle>() : nullptr;
        if (!pv) continue;
        pv->onDroveOff = [screens] {
            if (screens) screens->ToScreen(GameScreen::Gameplay);
        };
        pv->showsUpgrades = [screens] {
            UIManager* ui = screens.get();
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
    r.freeUpgrade = [upgradePopUp, owner = Ref<RunOwner>(scene.findObjectOfType<RunOwner>(true))] {
        if (upgradePopUp && upgradePopUp->grantFreeUpgrade()) return;
        if (owner) owner->grantFreeUpgrade();
    };
    r.freeUpgradeDeclined = [upgradePopUp] {
        if (upgradePopUp) upgradePopUp->freeUpgradeDeclined();
    };
}

// The run's owner, made with the scene, is handed to those that ask it where the run stands; a
// part made later (a bullet, an effect) looks it up.
void wire_run_owner(Scene& scene) {
    RunOwner* run = scene.findObjectOfType<RunOwner>(true);
    if (!run) {
        Log::error("game: no run owner in the scene; nothing of a run moves");
        return;
    }
    run->store.reset(InGameData::Instance());
    run->saves.reset(SaveSerial::Instance());
    if (Player* bike = scene.findObjectOfType<Player>(true)) {
        bike->run.reset(run);
        bike->levelRef.reset(LevelManager::Instance());
        bike->storeRef.reset(InGameData::Instance());
    }
    if (ResultsPopUps* results = scene.findObjectOfType<ResultsPopUps>(true)) results->run.reset(run);
    if (LevelManager* level = LevelManager::Instance()) level->run.reset(run);
    if (EnemySpawnManager* enemies = EnemySpawnManager::Instance()) enemies->run.reset(run);
    if (CameraScript* cam = CameraScript::Instance()) cam->run.reset(run);
    if (UIManager* ui = UIManager::Instance()) ui->run.reset(run);
    for (SpawnManager* s : scene.findObjectsOfType<SpawnManager>(true)) s->run.reset(run);
    for (BulletPooling* p : scene.findObjectsOfType<BulletPooling>(true)) p->run.reset(run);
    for (Gun* gun : scene.findObjectsOfType<Gun>(true)) gun->run.reset(run);
}

} // namespace

void buildRunOwner(Scene& scene) { scene.createObject("Run").addComponent<RunOwner>(); }

void wireGame(Scene& scene) {
    wire_run_owner(scene);
    // From a run's start until the menus are back, every global instance asked for must be there.
    GlobalInstances::requireWhile([run = Ref<RunOwner>(scene.findObjectOfType<RunOwner>(true))] {
        return !runInMenus(run.get());
    });
    if (Player* player = scene.findObjectOfType<Player>()) {
        wire_run_start(scene, *player);
        wire_run_end(scene, *player);
        wire_traffic(scene, *player);
        wire_level(scene, *player);
        wire_enemies(scene, *player);
    } else {
        Log::error("game: no bike in the scene; the run has no listeners");
    }
    if (Garage* garage = scene.findObjectOfType<Garage>(true)) wire_garage(scene, *garage);
    wire_ads(scene);
}

} // namespace hl
