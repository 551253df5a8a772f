// The spawners on the road and the pool of scripted pickups, the fuel-can arrow and the rail
// sparks on the bike, and the dump sections of everything the spawners lay.
#include "game/SpawnerSetup.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/PickupModels.h"
#include "game/RideTuning.h"
#include "ride/BikePickups.h"
#include "ride/Player.h"
#include "world/Collectible.h"
#include "world/DiamondPack.h"
#include "world/Mine.h"
#include "world/MineField.h"
#include "world/SkyrendProperties.h"
#include "world/SpawnManager.h"

#include <algorithm>

namespace hl {

namespace {

Json xyz(glm::vec3 p) { return Json::array({p.x, p.y, p.z}); }

template <class T> std::vector<T*> all_of(Scene& scene) { return scene.findObjectsOfType<T>(true); }

// Each section looks up the active scene when the dump is taken, not when it is registered, so it
// follows a change of scene. Without a scene it returns before touching its output; with a scene
// that holds nothing of its kind it writes an empty array.
void add_spawner_dumps() {
    DumpRegistry::add("spawners", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        Json list = Json::array();
        for (SpawnManager* m : all_of<SpawnManager>(*scene)) {
            Json objects = Json::array();
            // Objects that are gone are left out, so an entry's position in this list need not be
            // its slot in objectToSpawn.
            for (auto& ref : m->objectSpawned)
                if (GameObject* go = ref.get())
                    objects.push_back({{"name", go->name()},
                                       {"active", go->activeInHierarchy()},
                                       {"position", xyz(go->transform().position())}});
            list.push_back({{"name", m->gameObject().name()},
                            {"isFuel", m->isFuel},
                            {"position", xyz(m->transform().position())},
                            {"MinimumDistanceLimit", m->MinimumDistanceLimit},
                            {"MaximumDistanceLimit", m->MaximumDistanceLimit},
                            {"fuelCollectibleSpawnIteration", m->fuelCollectibleSpawnIteration},
                            {"fuelCollectibleTotalSpawnDistance", m->fuelCollectibleTotalSpawnDistance},
                            {"fuelCollectiblePushDistance", m->fuelCollectiblePushDistance},
                            {"canSpawn", m->canSpawn},
                            {"DistanceFromSpawnPoint", m->DistanceFromSpawnPoint},
                            {"objectSpawned", objects}});
        }
        s = list;
    });
    DumpRegistry::add("collectibles", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        Json list = Json::array();
        for (Collectible* c : all_of<Collectible>(*scene))
            list.push_back({{"name", c->gameObject().name()},
                            {"collectibleType", collectibleTypeName(c->collectibleType)},
                            {"active", c->gameObject().activeInHierarchy()},
                            {"position", xyz(c->transform().position())},
                            {"health", c->health}});
        s = list;
    });
    DumpRegistry::add("mines", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        Json list = Json::array();
        for (Mine* m : all_of<Mine>(*scene)) {
            const glm::vec4& c = m->glowColor();
            list.push_back({{"position", xyz(m->transform().position())},
                            {"active", m->gameObject().activeInHierarchy()},
                            {"isHacked", m->isHacked},
                            {"modelActive", m->model && m->model->activeSelf()},
                            {"colliderEnabled", m->colliderEnabled()},
                            {"damage", m->damage},
                            {"glowColor", Json::array({c.r, c.g, c.b, c.a})}});
        }
        s = list;
    });
    DumpRegistry::add("mineFields", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        // This is the same search as in the `mines` section, so an index written below names an
        // entry of that section. Changing the search or order in one place means changing it in
        // the other.
        const std::vector<Mine*> mines = all_of<Mine>(*scene);
        Json list = Json::array();
        for (MineField* f : all_of<MineField>(*scene)) {
            Json indices = Json::array();
            for (auto& ref : f->mines) {
                // The pointer's place in the list becomes the index: a field holding the third and
                // fourth mines found writes [2, 3]. A reference that matches none of them is left
                // out.
                auto it = std::find(mines.begin(), mines.end(), ref.get());
                if (it != mines.end()) indices.push_back(it - mines.begin());
            }
            list.push_back({{"position", xyz(f->transform().position())}, {"mines", indices}});
        }
        s = list;
    });
    DumpRegistry::add("diamondPacks", [](Json& s) {
        Scene* scene = Scene::active();
        if (!scene) return;
        Json list = Json::array();
        for (DiamondPack* p : all_of<DiamondPack>(*scene)) {
            Json diamonds = Json::array();
            // Diamonds that are gone are skipped, so the array can be shorter than diamondGroup.
            for (auto& ref : p->diamondGroup)
                if (GameObject* d = ref.get())
                    diamonds.push_back(
                        {{"active", d->activeInHierarchy()}, {"position", xyz(d->transform().position())}});
            list.push_back({{"isArrangementHorizontal", p->isArrangementHorizontal}, {"diamonds", diamonds}});
        }
        s = list;
    });
    // The bike's armour, pickups and run-end state, in its own section.
    DumpRegistry::extend("player", "pickups", [](Json& s) {
        Scene* scene = Scene::active();
        Player* p = scene ? scene->findObjectOfType<Player>() : nullptr;
        if (!p) return;
        // Fields are set one at a time, where the sections above assign the whole value, so
        // whatever `player` already holds stays.
        s["armorLevel"] = p->armorLevel;
        s["armorHealth"] = p->armorHealth;
        s["health"] = p->health;
        Json plates = Json::array();
        // An empty slot is written as null instead of being skipped, which keeps each plate's
        // index equal to its slot in armors.
        for (auto& plate : p->armors)
            plates.push_back(plate ? Json{{"name", plate->name()}, {"active", plate->activeSelf()}} : Json());
        s["armors"] = plates;
        s["revived"] = p->revived;
        s["diamondsCollected"] = p->counted().diamondsCollected;
        s["timeSinceAcceleration"] = p->timeSinceAcceleration;
    });
}

// A spawner on the road, authored before it wakes (it makes its copies then).
SpawnManager& make_spawner(Scene& scene, const SpawnerTuning& t, const std::vector<GameObject*>& lanes) {
    GameObject& go = scene.createObject(t.name);
    // Switched off before the component is added, so the spawner does not wake with default
    // fields. All that its copies depend on must be set before the setActive(true) below.
    go.setActive(false);
    go.transform().setPosition({0, 0, t.homeZ});
    auto& s = go.addComponent<SpawnManager>();
    s.isFuel = t.isFuel;
    s.objectToSpawn = t.objects;
    s.MinimumDistanceLimit = t.MinimumDistanceLimit;
    s.MaximumDistanceLimit = t.MaximumDistanceLimit;
    // The order is kept: the scene's lane order is what a group's LANE number in the `spawn`
    // command counts along.
    for (GameObject* lane : lanes) s.lanes.emplace_back(lane);
    go.setActive(true);
    return s;
}

} // namespace

void buildSpawners(Scene& scene) {
    // Loading does not fail: a missing or rejected file still gives a full set of defaults, so the
    // rest runs either way.
    const PickupTuning t = loadPickupTuning(tuningDir() / "spawners.json");

    // The road's lanes, and its centre for what spans every lane.
    std::vector<GameObject*> lanes;
    std::vector<float> laneX;
    if (SkyrendProperties* props = scene.findObjectOfType<SkyrendProperties>(true))
        for (Transform* lane : props->GetLanes()) {
            lanes.push_back(&lane->gameObject());
            laneX.push_back(lane->position().x);
        }
    // Building goes on after this error, with empty lane lists, so the scene still gets its
    // spawners, arrow and dump sections.
    if (lanes.empty()) Log::error("spawners: no lanes on the road; nothing will be placed");
    GameObject& centre = scene.createObject("Road Centre");
    // The centre takes its height from the first lane and its x from the road's middle at 0. The
    // guard matters because lanes[0] does not exist on a road without lanes.
    if (!lanes.empty()) centre.transform().setPosition({0, lanes[0]->transform().position().y, 0});
    // A list of one, so a spawner for objects that span the road goes through make_spawner like
    // the others and simply sees one lane.
    const std::vector<GameObject*> centreOnly{&centre};

    // Must come before the spawners are made: they copy their objects by template name as they
    // wake. The lanes' x positions go along because a mine field has one mine per lane in each
    // row.
    registerPickupModels(t, laneX);
    for (const SpawnerTuning& s : t.spawners) make_spawner(scene, s, s.centreLane ? centreOnly : lanes);

    // The pool that scripted checks place single pickups and mines from; it lays nothing itself.
    SpawnerTuning scripted;
    scripted.name = "Scripted Pickups";
    scripted.homeZ = -5000;
    for (const char* type : {"RepairKit", "FuelTank", "Diamond", "Armor", "Mine"})
        for (int i = 0; i < t.scriptCopies; i++) scripted.objects.emplace_back(type);
    // Set once the spawner is already awake, so the flag governs what it does from then on and not
    // the making of its copies. It is also how spawner_of tells this pool from the road's
    // spawners.
    make_spawner(scene, scripted, lanes).placesByItself = false;

    // The bike's side: the arrow to the next can, made now so a run never builds it, and the sparks
    // off a rail.
    if (Player* p = scene.findObjectOfType<Player>()) {
        p->railSparksPS.reset(&addRailSparks(p->gameObject()));
        BikePickups* pickups = p->pickups();
        // Without a pickups component there is no template to copy; the arrow is then left out
        // with no error, while the sparks are still added.
        if (GameObject* arrow = pickups ? scene.instantiate(pickups->fuelIndicatorTemplate) : nullptr) {
            // The arrow starts hidden and is handed to the bike's pickups, which hold it from here
            // on.
            arrow->setActive(false);
            pickups->fuelIndicatorGO.reset(arrow);
        }
    } else {
        Log::error("spawners: no bike in the scene for the rail sparks and the fuel arrow");
    }

    add_spawner_dumps();
}

} // namespace hl
