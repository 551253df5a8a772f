// Script commands for tests and level design: `spawn` places pickups, mines and the spawners' own
// groups; `damage` hurts the bike; `set` puts a value on it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "game/SpawnCommand.h"
#include "ride/Player.h"
#include "world/Mine.h"
#include "world/SkyrendProperties.h"
#include "world/SpawnManager.h"

#include <array>
#include <string_view>

namespace hl {

namespace {
using Args = std::vector<std::string>;

// These kinds come from the scripted pool and count lanes along the road. Being in this list
// rather than in kGroups decides both choices in run_spawn, so a new kind must go in the right
// one.
constexpr std::array<std::string_view, 5> kSingles{"RepairKit", "FuelTank", "Diamond", "Armor", "Mine"};
constexpr std::array<std::string_view, 3> kGroups{"MineField", "DiamondPack", "DiamondTrail"};

// The array length is deduced, so both lists share this search. The match is exact and
// case-sensitive: "mine" is not "Mine".
template <size_t N> bool one_of(const std::array<std::string_view, N>& names, const std::string& s) {
    for (auto n : names)
        if (n == s) return true;
    return false;
}

// Null when no scene is active or the scene holds no bike; the commands below turn that into their
// error text.
Player* bike() {
    Scene* scene = Scene::active();
    return scene ? scene->findObjectOfType<Player>() : nullptr;
}

// The spawner that places `type`: the scripted pool for single pickups and mines, the road's own
// spawner for its groups.
SpawnManager* spawner_of(Scene& scene, const std::string& type, bool scripted) {
    static std::vector<SpawnManager*> spawners; // kept, so a spawn during a run allocates nothing
    spawners.clear();
    scene.findObjectsOfType(spawners, true);
    for (SpawnManager* s : spawners) {
        // A scripted request skips the spawners that place by themselves, and a group request
        // skips those that don't. The name alone would not do: "Diamond" is listed both by the
        // road's Diamond Spawner and by the scripted pool.
        if (s->placesByItself == scripted) continue;
        for (const std::string& name : s->objectToSpawn)
            if (name == type) return s;
    }
    return nullptr;
}

// The next copy of `type`, in turn, so a few scripted pickups of one kind can lie out at once.
size_t next_copy(SpawnManager& s, const std::string& type) {
    // One counter serves every type. With six copies of each kind, spawning a Diamond, a Mine and
    // a Diamond uses the Diamonds' copy 0, the Mines' copy 1 and the Diamonds' copy 2.
    static size_t turn = 0;
    static std::vector<size_t> copies;
    copies.clear();
    for (size_t i = 0; i < s.objectToSpawn.size(); i++)
        if (s.objectToSpawn[i] == type) copies.push_back(i);
    // The remainder needs at least one match. That holds because spawner_of only returns a spawner
    // that lists the type.
    return copies[turn++ % copies.size()];
}

// An empty string accepts the line; other text is the complaint. Whether the lane exists is left
// to run_spawn, since that depends on the scene.
std::string check_spawn(const Args& a) {
    if (a.size() < 3 || a.size() > 4) return "wants TYPE LANE DZ [hacked]";
    const bool single = one_of(kSingles, a[0]);
    if (!single && !one_of(kGroups, a[0]))
        return "unknown type " + a[0] + " (RepairKit, FuelTank, Diamond, Armor, Mine, MineField, DiamondPack, "
                                        "DiamondTrail)";
    int lane = 0;
    if (a[1] != "bike" && (!parseIntArg(a[1], lane) || lane < 0)) return "LANE is a lane number or bike";
    float dz = 0;
    if (!parseFloatArg(a[2], dz)) return "DZ is a number";
    // The fourth word is accepted only as `hacked` after Mine, which lets run_spawn test the word
    // count alone.
    if (a.size() == 4 && (a[3] != "hacked" || a[0] != "Mine")) return "only a Mine can be hacked";
    return {};
}

// Relies on check_spawn having accepted the same words: it indexes a[1] and a[2] and ignores the
// parsers' results.
std::string run_spawn(const Args& a) {
    Player* p = bike();
    if (!p) return "no bike in the scene";
    Scene& scene = p->scene();
    const bool single = one_of(kSingles, a[0]);
    SpawnManager* s = spawner_of(scene, a[0], single);
    if (!s) return "no spawner places " + a[0];
    // Single pickups go on the road's lanes; a group on its spawner's own.
    static std::vector<float> xs;
    static std::vector<Transform*> lanes;
    xs.clear();
    if (single) {
        if (SkyrendProperties* props = scene.findObjectOfType<SkyrendProperties>(true)) {
            props->GetLanes(lanes);
            for (Transform* lane : lanes) xs.push_back(lane->position().x);
        }
    } else {
        // Empty references are skipped, so lane numbers count only the lanes that are there. A
        // spawner on the road's centre has a single lane: `spawn MineField 1 50` answers "lane 1:
        // there are 1", while lane 0 works.
        for (auto& lane : s->lanes)
            if (lane) xs.push_back(lane->transform().position().x);
    }
    // This value stands when LANE is `bike`, which therefore works even if no lanes were found.
    float x = p->transform().position().x;
    if (a[1] != "bike") {
        int lane = 0;
        parseIntArg(a[1], lane);
        if (lane >= int(xs.size())) return "lane " + a[1] + ": there are " + std::to_string(xs.size());
        x = xs[size_t(lane)];
    }
    float dz = 0;
    parseFloatArg(a[2], dz);
    const size_t copy = next_copy(*s, a[0]);
    // DZ counts from the bike along z: with the bike at 500 and DZ 40, the object goes to 540.
    s->place(copy, x, p->transform().position().z + dz);
    if (a.size() == 4)
        if (GameObject* go = s->objectSpawned[copy].get())
            if (Mine* mine = go->getComponent<Mine>()) mine->hack();
    return {};
}
} // namespace

void addPickupCommands() {
    addSpawnKinds({"RepairKit|FuelTank|Diamond|Armor|Mine|MineField|DiamondPack|DiamondTrail",
                   [](const std::string& kind) { return one_of(kSingles, kind) || one_of(kGroups, kind); },
                   {"spawn TYPE LANE DZ [hacked]", check_spawn, run_spawn}});
    ScriptCommands::add("damage", {"damage D",
                                   [](const Args& a) {
                                       float v;
                                       return a.size() == 1 && parseFloatArg(a[0], v) ? std::string()
                                                                                       : std::string("wants one number");
                                   },
                                   [](const Args& a) {
                                       Player* p = bike();
                                       if (!p) return std::string("no bike in the scene");
                                       float v = 0;
                                       parseFloatArg(a[0], v);
                                       p->takeDamage(v, glm::vec3(0));
                                       return std::string();
                                   }});
    ScriptCommands::add("set", {"set player.currentFuel|player.currentHealth V",
                                [](const Args& a) {
                                    float v;
                                    if (a.size() != 2 || !parseFloatArg(a[1], v)) return std::string("wants FIELD V");
                                    // The run treats every name other than player.currentFuel as
                                    // the health, so unknown fields must be turned away here.
                                    if (a[0] != "player.currentFuel" && a[0] != "player.currentHealth")
                                        return "unknown field " + a[0];
                                    return std::string();
                                },
                                [](const Args& a) {
                                    Player* p = bike();
                                    if (!p) return std::string("no bike in the scene");
                                    float v = 0;
                                    parseFloatArg(a[1], v);
                                    (a[0] == "player.currentFuel" ? p->currentFuel : p->currentHealth) = v;
                                    return std::string();
                                }});
}

} // namespace hl
