// The fight: the sentients' templates and pool, the guns' bullet and impact pools, the bike's gun,
// the drone over the road, and the "gun", "pools", "wanted" and "enemies" dump sections.
#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/EnemyModels.h"
#include "game/GameAssembly.h"
#include "game/HoverBikeModels.h"
#include "game/RideTuning.h"
#include "ride/BulletPooling.h"
#include "ride/Gun.h"
#include "ride/Player.h"
#include "world/DroneAI.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/SkyrendProperties.h"

namespace hl {

namespace {

Json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Keeps the drone's patrol loop over the road beside the bike.
class DroneRoute : public Component {
public:
    Ref<GameObject> bike;
    void update() override {
        if (!bike)
            if (GameObject* b = scene().findWithTag("Player")) bike.reset(b);
        // Follows the bike's z only: x and y stay 0, so the loop keeps to the middle of the road
        // when the bike changes lanes or height. The waypoints and the drone are children of this
        // object and move with it.
        if (bike) transform().setPosition({0, 0, bike->transform().position().z});
    }
};

// Makes one bullet pool and one impact pool for all enemy classes, marked with holder 1; the
// bike's carry 0. The object stays inactive until sizes and template names are in place, so the
// pools do not wake up half filled in.
void build_enemy_pools(Scene& scene, const GunPoolTuning& t) {
    GameObject& go = scene.createObject("Enemy Bullet Pools");
    go.setActive(false);
    auto& impacts = go.addComponent<BulletImpactPooling>();
    impacts.holder = 1;
    impacts.bulletImpactInPool = t.enemyImpacts;
    auto& bullets = go.addComponent<BulletPooling>();
    bullets.holder = 1;
    bullets.bulletsInPool = t.enemyBullets;
    // Classes count from 1 but the lists from 0, so class c has its templates at index c - 1. Both
    // lists must keep this order.
    for (int c = 1; c <= CombatTuning::kClasses; c++) {
        impacts.bulletImpactObject.push_back(enemyImpactPrefabName(c));
        bullets.bulletObject.push_back(enemyBulletPrefabName(c));
    }
    go.setActive(true);
}

// The bike's pools (made with the bike) learn their templates; they fill at the first run start.
void author_bike_pools(Scene& scene, const GunPoolTuning& t) {
    // The lists are emptied first, so running this twice does not double them. Model ids start at
    // 0, so here the index is the id itself, without the shift the enemy classes need.
    for (BulletPooling* p : scene.findObjectsOfType<BulletPooling>(true))
        if (p->holder == 0) {
            p->bulletsInPool = t.bikeBullets;
            p->bulletObject.clear();
            for (int id = 0; id < kHoverBikeModels; id++) p->bulletObject.push_back(bikeBulletPrefabName(id));
        }
    for (BulletImpactPooling* p : scene.findObjectsOfType<BulletImpactPooling>(true))
        if (p->holder == 0) {
            p->bulletImpactInPool = t.bikeImpacts;
            p->bulletImpactObject.clear();
            for (int id = 0; id < kHoverBikeModels; id++) p->bulletImpactObject.push_back(bikeImpactPrefabName(id));
        }
}

// A short barrel over the bike's nose that glows from cool steel to red as it heats.
void build_bike_gun(Scene& scene, Player& bike) {
    // Inactive while it is put together, so Gun is first enabled with its holder, muzzle,
    // particles and gradient already set.
    GameObject& go = scene.createObject("Gun", &bike.transform());
    go.setActive(false);
    go.transform().setLocalPosition({0, 0.75f, 0.6f});
    MeshRenderer& barrel = addMeshPart(go, "Barrel", MeshFactory::cylinder(), {0, 0, 0.3f}, {0.14f, 0.8f, 0.14f},
                                       {0.35f, 0.45f, 0.55f, 1}, {90, 0, 0});
    barrel.setEmission({0.2f, 0.3f, 0.4f});
    GameObject& muzzle = scene.createObject("Muzzle", &go.transform());
    muzzle.transform().setLocalPosition({0, 0, 0.75f});
    GameObject& flashGo = scene.createObject("MuzzleFlash", &muzzle.transform());
    auto& flash = flashGo.addComponent<ParticleSystem>(16);
    flash.playOnAwake = false;
    // 120 a second living 0.05 s each keeps about 6 sparks alive, well within the 16 given to the
    // component. Local space makes them travel with the muzzle.
    flash.emissionRate = 120;
    flash.startColor = {1.4f, 1.6f, 2.0f, 1};
    flash.startSize = 0.3f;
    flash.startSpeed = 4;
    flash.startLifetime = 0.05f;
    flash.shapeAngle = 18;
    flash.simulationSpace = ParticleSystem::SimulationSpace::Local;
    GameObject& smokeGo = scene.createObject("GunSmoke", &muzzle.transform());
    smokeGo.transform().setLocalEulerAngles({-90, 0, 0});
    auto& smoke = smokeGo.addComponent<ParticleSystem>(40);
    smoke.blend = ParticleSystem::Blend::Alpha;
    smoke.emissionRate = 0;
    smoke.startColor = {0.25f, 0.24f, 0.28f, 0.6f};
    smoke.startSize = 0.25f;
    smoke.startSpeed = 1.2f;
    smoke.startLifetime = 0.9f;
    smoke.sizeOverLifetimeEnd = 3;

    auto& gun = go.addComponent<Gun>();
    gun.holderType = VehicleType::player;
    gun.holder.reset(&bike.gameObject());
    gun.player.reset(&bike);
    gun.muzzle.reset(&muzzle);
    gun.muzzleFlashParticle.reset(&flash);
    gun.gun.reset(&barrel);
    gun.gunSmoke.reset(&smoke);
    // Runs from hot to cool: 0 is red, 0.5 orange, and 1 the same steel as the barrel's own colour
    // above. Alpha is 1 throughout.
    gun.gradient = Gradient({{{1.0f, 0.15f, 0.05f}, 0}, {{1.0f, 0.6f, 0.2f}, 0.5f}, {{0.35f, 0.45f, 0.55f}, 1}},
                            {{1, 0}, {1, 1}});
    go.setActive(true);
}

// Fills in the spawn manager already in the scene and creates its enemies last, once classes,
// counts and lanes are set. The templates named here must be registered before, which buildCombat
// does.
void author_enemy_manager(Scene& scene, const CombatTuning& t) {
    EnemySpawnManager* m = scene.findObjectOfType<EnemySpawnManager>(true);
    if (!m) {
        Log::error("combat: no enemy spawn manager in the scene; no sentient appears");
        return;
    }
    m->baseDistance = t.baseDistance;
    m->enemiesPerClass = t.enemiesPerClass;
    m->Enemy.clear();
    for (int c = 1; c <= CombatTuning::kClasses; c++) m->Enemy.push_back(enemyPrefabName(c));
    m->lanes.clear();
    if (SkyrendProperties* road = scene.findObjectOfType<SkyrendProperties>(true))
        for (Transform* lane : road->GetLanes()) m->lanes.emplace_back(&lane->gameObject());
    m->transform().setPosition(glm::vec3(0));
    m->CreateEnemies();
}

// A drone patrolling a loop high over the road, kept beside the bike.
void build_drone(Scene& scene, const DroneTuning& t) {
    GameObject& route = scene.createObject("Drone Route");
    route.addComponent<DroneRoute>();
    GameObject* drone = scene.instantiate(kDronePrefab);
    if (!drone) return;
    auto& ai = drone->addComponent<DroneAI>();
    ai.speed = t.speed;
    ai.hoverMotion = t.hoverMotion;
    // With a loopLength of 80, half is 40 and the corners lie at z 10, 50, 90 and 30, on
    // alternating sides of the road. In that order each leg crosses the road, including the one
    // from the last corner back to the first.
    const float half = t.loopLength / 2;
    const glm::vec3 corners[] = {{-7, t.height, 10}, {7, t.height, 10 + half}, {-7, t.height, 10 + t.loopLength},
                                 {7, t.height, 10 + half * 0.5f}};
    for (const glm::vec3& at : corners) {
        GameObject& wp = scene.createObject("WayPoint", &route.transform());
        wp.transform().setLocalPosition(at);
        ai.wayPoints.emplace_back(&wp);
    }
    // False keeps the drone's local pose, so it is placed relative to the route. It is switched on
    // only afterwards, with its waypoints complete.
    drone->transform().setParent(&route.transform(), false);
    drone->setActive(true);
}

Json enemy_json(const Enemy& e) {
    Json j;
    j["name"] = e.name();
    j["enemyType"] = int(e.enemyType);
    j["position"] = vec(e.transform().position());
    j["currentHealth"] = e.currentHealth;
    j["health"] = e.health;
    j["immobilized"] = e.immobilized;
    j["state"] = int(e.state);
    j["currentLane"] = e.currentLane;
    j["spawnProtection"] = e.spawnProtection;
    j["isHacked"] = e.hacked();
    j["desiredSpeed"] = e.desiredSpeed;
    return j;
}

// The sections fetch the active scene or manager when they are written, and capture nothing from
// the scene being built, so they hold no pointer to a scene that has gone.
void add_dump_sections() {
    DumpRegistry::add("gun", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        for (Gun* g : scene->findObjectsOfType<Gun>())
            if (g->holderType == VehicleType::player) {
                s["burstTime"] = g->burstTime;
                s["heatSink"] = g->heatSink;
                s["isFiring"] = g->isFiring;
                s["gunDirection"] = g->aimDegrees();
                return;
            }
    });
    DumpRegistry::add("pools", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        // Pools are keyed by side, so with two pools of one side the later one found is the one
        // reported.
        for (BulletPooling* p : scene->findObjectsOfType<BulletPooling>(true))
            s[p->holder == 0 ? "bikeBullets" : "enemyBullets"] = {{"size", p->bullets.size()}, {"inUse", p->inUse()}};
        for (BulletImpactPooling* p : scene->findObjectsOfType<BulletImpactPooling>(true))
            s[p->holder == 0 ? "bikeImpacts" : "enemyImpacts"] = {{"size", p->bulletImpacts.size()},
                                                                   {"inUse", p->inUse()}};
        if (EnemySpawnManager* m = EnemySpawnManager::MaybeInstance()) {
            size_t size = 0, inUse = 0;
            // Empty slots count neither as size nor as in use; an enemy is in use while its object
            // is active, and the bool adds 0 or 1.
            for (auto& kind : m->pool)
                for (auto& e : kind)
                    if (e) {
                        size++;
                        inUse += e->gameObject().activeSelf();
                    }
            s["enemies"] = {{"size", size}, {"inUse", inUse}};
        }
    });
    DumpRegistry::add("wanted", [](Json& s) {
        EnemySpawnManager* m = EnemySpawnManager::MaybeInstance();
        if (!m) return;
        s["stageCounter"] = m->stageCounter;
        s["stage"] = m->stage;
        s["enemySpawned"] = m->enemySpawned;
        s["startingPostion"] = vec(m->startingPostion);
        s["baseDistance"] = m->baseDistance;
    });
    DumpRegistry::add("enemies", [](Json& s) {
        // Written even without a manager, so readers find an empty list and not a missing key.
        Json list = Json::array();
        if (EnemySpawnManager* m = EnemySpawnManager::MaybeInstance())
            for (auto& kind : m->pool)
                for (auto& e : kind)
                    if (e && e->gameObject().activeSelf()) list.push_back(enemy_json(*e));
        s["list"] = list;
    });
    DumpRegistry::extend("player", "enemiesKilled", [](Json& s) {
        Scene* scene = Scene::active();
        if (Player* p = scene ? scene->findObjectOfType<Player>() : nullptr) s["enemiesKilled"] = p->counted().enemiesKilled;
    });
}

} // namespace

// The order matters: tuning is loaded first, then the prefabs are registered, because the pools
// and the enemy manager refer to them by name. The bike and its pools, the spawn manager and the
// road must already be in the scene; without a bike or a manager an error is logged and the rest
// is still built.
void buildCombat(Scene& scene) {
    const CombatTuning t = loadCombatTuning((tuningDir() / "combat.json").string());
    registerCombatPrefabs(t);
    build_enemy_pools(scene, t.pools);
    author_bike_pools(scene, t.pools);
    if (Player* bike = scene.findObjectOfType<Player>()) build_bike_gun(scene, *bike);
    else Log::error("combat: no bike in the scene; it carries no gun");
    author_enemy_manager(scene, t);
    build_drone(scene, t.drone);
    add_dump_sections();
}

} // namespace hl
