// The traffic of the highway: its templates and pool, the "traffic" and "camera" dump sections and
// the `spawn` script command.
#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameAssembly.h"
#include "game/RideTuning.h"
#include "game/SpawnCommand.h"
#include "game/TrafficModels.h"
#include "ride/Player.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/Layers.h"
#include "world/SkyrendProperties.h"
#include "world/TrafficPooling.h"
#include "world/TrafficVehicle.h"

#include <string>

namespace hl {

namespace {

// Turns a position into a three-number JSON array for the dump writers below.
Json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// The writers capture nothing and look up the pool, player or camera each time they run, so they
// hold no pointer that could outlive a scene. Where the object is missing they write no field.
void add_dump_sections() {
    DumpRegistry::add("traffic", [](Json& s) {
        TrafficPooling* pool = TrafficPooling::MaybeInstance();
        if (!pool) return;
        s["colorCode"] = pool->colorCode;
        Json lanes = Json::array();
        // Empty lane references are skipped, so a place in this list can differ from the LANE
        // index that `spawn` takes. With lanes at -4, gone and 4 the dump shows two numbers, and
        // the lane at 4 is second here but still index 2 for the command.
        for (auto& lane : pool->lanes)
            if (lane) lanes.push_back(lane->transform().position().x);
        s["lanes"] = lanes;
        Json vehicles = Json::array();
        // Vehicles waiting in the pool are listed along with those on the road; "active" tells
        // them apart. A reference whose vehicle is gone is passed over.
        for (auto& ref : pool->_trafficVehicles) {
            TrafficVehicle* v = ref.get();
            if (!v) continue;
            const GameObject& go = v->gameObject();
            Json j;
            j["name"] = go.name();
            j["active"] = go.activeSelf();
            j["position"] = vec(go.transform().position());
            j["layer"] = go.layer();
            j["health"] = v->health;
            j["currentHealth"] = v->currentHealth;
            j["immobilized"] = v->immobilized;
            j["maximumSpeed"] = v->maximumSpeed;
            j["desiredSpeed"] = v->desiredSpeed;
            j["distance"] = v->distance;
            j["spawnProtection"] = v->spawnProtection;
            j["changeColor"] = v->changeColor;
            // The first renderer speaks for the whole vehicle. Without one the color is written as
            // four zeros, so the field is there for each listed vehicle.
            const MeshRenderer* first = v->_renderers.empty() ? nullptr : v->_renderers.front().get();
            const glm::vec4 c = first ? first->color : glm::vec4(0);
            j["color"] = {c.r, c.g, c.b, c.a};
            // One disabled renderer is enough to make this false. References that are gone don't
            // count, and a vehicle without renderers reports true.
            bool enabled = true;
            for (auto& r : v->_renderers)
                if (r && !r->enabled()) enabled = false;
            j["renderersEnabled"] = enabled;
            j["modelIntact"] = v->modelIntact && v->modelIntact->activeSelf();
            j["modelDamaged"] = v->modelDamaged && v->modelDamaged->activeSelf();
            vehicles.push_back(std::move(j));
        }
        s["vehicles"] = vehicles;
    });
    // Adds one field to the "player" section instead of opening a section of its own; with no
    // active scene or no player the field is left out.
    DumpRegistry::extend("player", "trafficVehicleDestroyed", [](Json& s) {
        Scene* scene = Scene::active();
        if (Player* p = scene ? scene->findObjectOfType<Player>() : nullptr)
            s["trafficVehicleDestroyed"] = p->counted().trafficVehicleDestroyed;
    });
    DumpRegistry::add("camera", [](Json& s) {
        if (Camera* cam = Camera::main()) s["position"] = vec(cam->transform().position());
    });
}

// The sentient class a spawn kind names ("Enemy1" to "Enemy5"), or 0.
int enemy_class(const std::string& kind) {
    // The length test comes first so that kind[5] exists, and it also turns longer names away.
    // "Enemy3" gives '3' - '0' = 3, while "Enemy6" fails the digit range and "Enemy12" the length,
    // and both give 0.
    if (kind.size() == 6 && kind.rfind("Enemy", 0) == 0 && kind[5] >= '1' && kind[5] <= '5') return kind[5] - '0';
    return 0;
}

// `spawn LTV|HTV|Enemy1..Enemy5 LANE DZ`: the next free pool vehicle or sentient of that kind,
// placed in lane LANE (or at the bike's x for `bike`) DZ units ahead of the bike (negative: behind),
// without the overlap test or the sentients' distance rule.
void add_spawn_command() {
    // Judges the words alone, without a scene: an empty string accepts them, anything else is the
    // complaint. Whether the lane exists or a vehicle is free is left to run.
    auto check = [](const std::vector<std::string>& a) -> std::string {
        if (a.size() != 3) return "wants LTV|HTV|Enemy1..Enemy5 LANE DZ";
        if (a[0] != TrafficVehicle::kLightMark && a[0] != TrafficVehicle::kHeavyMark && !enemy_class(a[0]))
            return "kind must be LTV, HTV or Enemy1 to Enemy5";
        int lane = 0;
        // A negative index has to be refused here, because run compares only with the upper end
        // before it casts the lane to size_t.
        if (a[1] != "bike" && (!parseIntArg(a[1], lane) || lane < 0)) return "LANE must be a lane index or bike";
        float dz = 0;
        if (!parseFloatArg(a[2], dz)) return "DZ must be a number";
        return {};
    };
    auto run = [](const std::vector<std::string>& a) -> std::string {
        Scene* scene = Scene::active();
        TrafficPooling* pool = scene ? scene->findObjectOfType<TrafficPooling>(true) : nullptr;
        Player* bike = scene ? scene->findObjectOfType<Player>() : nullptr;
        if (!pool || !bike) return "no traffic pool or bike in the scene";
        // A class above 0 sends the command to the sentients and leaves v null on purpose, so the
        // pool is reported as short only when the class is 0.
        const int enemyClass = enemy_class(a[0]);
        TrafficVehicle* v = enemyClass ? nullptr : pool->nextFreeVehicle(a[0].c_str());
        if (!v && !enemyClass) return "the pool has no " + a[0];
        const glm::vec3 b = bike->transform().position();
        float x = b.x;
        if (a[1] != "bike") {
            int lane = 0;
            // The result is not tested: run relies on check having accepted the same words.
            parseIntArg(a[1], lane);
            // With four lanes, 3 passes and 4 is refused. A lane whose object is gone is refused
            // with the same message, since its x can't be read.
            if (lane >= int(pool->lanes.size()) || !pool->lanes[size_t(lane)])
                return "lane " + a[1] + " is not one of the " + std::to_string(pool->lanes.size()) + " lanes";
            x = pool->lanes[size_t(lane)]->transform().position().x;
        }
        float dz = 0;
        parseFloatArg(a[2], dz);
        if (enemyClass) {
            EnemySpawnManager* enemies = scene->findObjectOfType<EnemySpawnManager>(true);
            if (!enemies) return "no sentients in the scene";
            // With the bike at z 100, a DZ of 40 asks for z 140 and a DZ of -20 for z 80. A
            // sentient starts at the bike's height.
            if (!enemies->placeEnemy(enemyClass, {x, b.y, b.z + dz})) return "every " + a[0] + " is on the road";
            return {};
        }
        // Unlike a sentient, a pool vehicle takes its height from its own YZeroCrossing, not from
        // the bike.
        pool->placeVehicle(*v, {x, v->YZeroCrossing, b.z + dz});
        return {};
    };
    // This test accepts the same names as check does. A new kind has to go into both, and into the
    // usage texts.
    addSpawnKinds({"LTV|HTV|Enemy1..Enemy5",
                   [](const std::string& kind) {
                       return kind == TrafficVehicle::kLightMark || kind == TrafficVehicle::kHeavyMark ||
                              enemy_class(kind) != 0;
                   },
                   {"spawn LTV|HTV|Enemy1..Enemy5 LANE DZ", check, run}});
}

} // namespace

// The road must already be in the scene, since its lanes are copied into the pool once, here.
// Without a road the error is logged and the pool is still built, with no lanes.
void buildTraffic(Scene& scene) {
    const TrafficTuning tuning = loadTrafficTuning(tuningDir() / "traffic.json");
    registerTrafficPrefabs(tuning);

    GameObject& go = scene.createObject("Traffic Pooling");
    // Kept inactive while the component is added and its lists are filled, so that the pool is
    // switched on with its lanes and kinds complete.
    go.setActive(false);
    auto& pool = go.addComponent<TrafficPooling>();
    if (SkyrendProperties* road = scene.findObjectOfType<SkyrendProperties>(true))
        for (Transform* lane : road->GetLanes()) pool.lanes.emplace_back(&lane->gameObject());
    if (pool.lanes.empty()) Log::error("traffic: no lanes in the scene; no vehicle can be placed");
    // The name must stay the one the template was registered under above; it ties the pool's entry
    // to its prefab.
    for (const TrafficKindTuning& kind : tuning.kinds) pool.trafficCars.push_back({kind.name, kind.frequence});
    go.setActive(true);
    // A wreck drops through the asphalt into the city below instead of lying in its lane, where a
    // bike that rammed it would be stuck behind it for good.
    if (PhysicsWorld* physics = scene.service<PhysicsWorld>())
        physics->setLayerCollision(layers::kWreckedTraffic, layers::kRoadSurface, false);

    add_dump_sections();
}

// Needs no built traffic: the command finds the pool and the bike when it runs, and answers with a
// message if either is missing.
void addTrafficSpawnKinds() { add_spawn_command(); }

} // namespace hl
