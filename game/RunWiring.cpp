// Who hears what the bike and the garage announce. The order of the connections below is the
// order things happen in a run: a system that resets at run start adds one line here.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "game/GameAssembly.h"
#include "progression/Garage.h"
#include "ride/BulletPooling.h"
#include "ride/CameraScript.h"
#include "ride/Player.h"
#include "ride/RunState.h"
#include "services/CustomAnalytics.h"
#include "ui/UIManager.h"
#include "world/EnemySpawnManager.h"
#include "world/LevelManager.h"
#include "world/ParkedVehicle.h"
#include "world/RoadPooling.h"
#include "world/SpawnManager.h"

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

    // The bike is loaded: the HUD shows it.
    run.started.connect([] {
        if (UIManager* ui = UIManager::Instance()) {
            ui->showDiamondsCollected(0);
            ui->updateInventoryVisuals();
        }
    });
    run.headStart.connect([] {
        if (UIManager* ui = UIManager::Instance()) ui->headStartAnimation();
    });

    // The pickups light the HUD's glows; the spawners lay the road only while a run is on.
    PickupEvents& pickups = player.pickupEvents;
    pickups.healthRestored.connect([](float share) {
        if (UIManager* ui = UIManager::Instance()) ui->showHealthGlow(share, 1);
    });
    pickups.refuelled.connect([] {
        if (UIManager* ui = UIManager::Instance()) ui->showFuelGlow(1);
    });
    pickups.diamondCollected.connect([](int n) {
        if (UIManager* ui = UIManager::Instance()) ui->showDiamondsCollected(n);
    });
    SpawnManager::runIsOn = &RunState::riding;
}

void wire_run_end(Player& player) {
    RunEvents& run = player.events;
    run.reviveOffered.connect([](const std::string& reason) {
        if (UIManager* ui = UIManager::Instance()) ui->showReviveMePopUp(reason);
    });
    // A revived run goes on with its level as it was.
    run.revived.connect([] {
        if (LevelManager* level = LevelManager::Instance()) level->continueLevel();
    });
    run.ended.connect([](const RunResult& result) {
        if (UIManager* ui = UIManager::Instance()) ui->OnGameOver(result);
    });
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

} // namespace

void wireGame(Scene& scene) {
    if (Player* player = scene.findObjectOfType<Player>()) {
        wire_run_start(scene, *player);
        wire_run_end(*player);
    } else {
        Log::error("game: no bike in the scene; the run has no listeners");
    }
    if (Garage* garage = Garage::Instance()) wire_garage(*garage);
}

} // namespace hl
