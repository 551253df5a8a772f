// The pickups and hazards on the road: each pickup a shape and a colour of its own (a cyan
// diamond, an amber fuel can, a green repair cross, a steel-blue shield plate) over a pool of its
// light on the asphalt, spinning and pulsing, with a flash and a two-note chime when taken; mines
// dark and spiked with a blinking red warning light; the amber arrow to the next fuel can.
#include "game/PickupModels.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Light.h"
#include "game/EffectModels.h"
#include "engine/render/ParticleSystem.h"
#include "game/SpawnerSetup.h"
#include "ui/FuelIndicator.h"
#include "ui/ParticlePointLight.h"
#include "game/WorldSound.h"
#include "world/Collectible.h"
#include "world/CollectibleSpin.h"
#include "world/DiamondPack.h"
#include "world/Mine.h"
#include "world/MineBeacon.h"
#include "world/MineField.h"
#include "world/RandomActive.h"

#include <cmath>
#include <string>

namespace hl {

namespace {

glm::vec3 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f};
}
const glm::vec3 kDiamondCyan = rgb(0x00E5FF);
const glm::vec3 kFuelAmber = rgb(0xFFB000);
const glm::vec3 kRepairGreen = rgb(0x2DFF6E);
const glm::vec3 kArmorSteel = rgb(0x3F7FD8);
const glm::vec3 kMineRed = rgb(0xFF2020);
const glm::vec3 kHackGreen = rgb(0x30FF60);
const glm::vec4 kDark{0.06f, 0.055f, 0.08f, 1};
const glm::vec4 kCasing{0.16f, 0.15f, 0.2f, 1};

// Spawners place at the bike's height; the road lies this far below it.
constexpr float kRoadBelow = -0.32f;
constexpr float kFloat = 0.95f; // how high a pickup's centre floats over its root
constexpr float kPickupScale = 1.4f; // big enough to read on a phone at speed

// Two bright notes a fifth (or `interval`) apart, as the built-in pickup chimes.
AudioClipPtr make_chime(const char* name, int firstNote, int interval, float brightness) {
    using namespace synth;
    std::vector<float> s(size_t(framesFor(0.5f)), 0.0f);
    for (int k = 0; k < 2; k++) {
        const float hz = noteHz(firstNote + k * interval);
        const int start = framesFor(0.075f * float(k));
        Oscillator a, b;
        for (size_t i = size_t(start); i < s.size(); i++) {
            const float t = float(int(i) - start) / kSampleRate;
            s[i] += envAttackDecay(t, 0.003f, k == 0 ? 0.12f : 0.2f) *
                    (a.sine(hz) + brightness * b.square(2 * hz, 0.3f) * std::exp(-t / 0.04f));
        }
    }
    fadeEdges(s, 64);
    normalisePeak(s, 0.5f);
    return AudioClip::fromFloat(std::string("synth/") + name, 1, kSampleRate, std::move(s));
}

struct Chimes {
    AudioClipPtr diamond, fuel, repair, armor;
};
const Chimes& chimes() {
    static const Chimes c{SynthClips::shared().pickupDiamond, SynthClips::shared().pickupFuel,
                          make_chime("pickupRepair", 72, 4, 0.15f), make_chime("pickupArmor", 67, 5, 0.35f)};
    return c;
}

MeshRenderer& glow_part(GameObject& parent, const char* name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size,
                        glm::vec3 colour, float strength, glm::vec3 euler = glm::vec3(0)) {
    MeshRenderer& r = addMeshPart(parent, name, mesh, pos, size, glm::vec4(colour * 0.6f, 1), euler);
    r.setEmission(colour * strength);
    return r;
}

// The flash and the chime of a pickup; the collectible detaches it when it wakes.
GameObject& make_flash(GameObject& pickup, glm::vec3 colour, const AudioClipPtr& chime) {
    GameObject& fx = pickup.scene().createObject("Flash", &pickup.transform());
    fx.transform().setLocalPosition({0, kFloat, 0});
    auto& ps = fx.addComponent<ParticleSystem>(64);
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.06f;
    ps.emissionRate = 800;
    ps.startColor = glm::vec4(colour * 2.5f, 1);
    ps.startSize = 0.55f;
    ps.startSpeed = 7;
    ps.startLifetime = 0.35f;
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.sizeOverLifetimeEnd = 0;
    auto& sound = fx.addComponent<AudioSource>();
    sound.setClip(chime);
    sound.setVolume(0.8f);
    // The flash lights the road round it while its sparks live (a full burst is about 14).
    auto& light = fx.addComponent<Light>(Light::Type::Point);
    light.color = colour * 0.22f;
    light.intensity = 0;
    light.range = 5;
    fx.addComponent<ParticlePointLight>().pointLight.reset(&light);
    placeInWorld(sound, 10);
    return fx;
}

// A pickup root: the trigger, a pool of its light on the road, a turning and pulsing visual node
// and its flash. Built inactive; the caller fills the visual and activates it.
struct PickupKit {
    GameObject& root;
    GameObject& visual;
    CollectibleSpin& spin;
    Collectible& collectible;
};
PickupKit begin_pickup(Scene& scene, const char* name, CollectibleType type, glm::vec3 colour,
                       const AudioClipPtr& chime) {
    GameObject& root = scene.createObject(name);
    root.setActive(false);
    root.setTag(Collectible::kTag);
    auto& box = root.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.setSize({2.2f, 2.2f, 2.2f});
    box.setCenter({0, kFloat, 0});
    glow_part(root, "LightPool", MeshFactory::cylinder(), {0, kRoadBelow + 0.02f, 0}, {2.4f, 0.02f, 2.4f}, colour,
              0.7f);
    GameObject& visual = scene.createObject("Visual", &root.transform());
    visual.transform().setLocalPosition({0, kFloat, 0});
    visual.transform().setLocalScale(glm::vec3(kPickupScale));
    auto& spin = visual.addComponent<CollectibleSpin>();
    auto& c = root.addComponent<Collectible>();
    c.collectibleType = type;
    c.collectionParticles.reset(&make_flash(root, colour, chime));
    return {root, visual, spin, c};
}
GameObject& finish_pickup(PickupKit& k, MeshRenderer& glow, glm::vec3 colour) {
    k.spin.glow.reset(&glow);
    k.spin.glowColor = glow.emissionColor;
    (void)colour;
    k.root.setActive(true);
    return k.root;
}

// A cut gem: two cones base to base, a bright girdle.
GameObject& make_diamond(Scene& scene) {
    PickupKit k = begin_pickup(scene, "Diamond", CollectibleType::Diamond, kDiamondCyan, chimes().diamond);
    k.spin.degreesPerSecond = 140;
    MeshRenderer& top =
        glow_part(k.visual, "Crown", MeshFactory::cone(), {0, 0.22f, 0}, {0.95f, 0.45f, 0.95f}, kDiamondCyan, 2.2f);
    glow_part(k.visual, "Pavilion", MeshFactory::cone(), {0, -0.3f, 0}, {0.95f, 0.62f, 0.95f}, kDiamondCyan, 1.4f,
              {180, 0, 0});
    glow_part(k.visual, "Girdle", MeshFactory::cylinder(), {0, 0.0f, 0}, {1.0f, 0.05f, 1.0f}, glm::vec3(1.2f), 2.5f);
    return finish_pickup(k, top, kDiamondCyan);
}

// A jerry can: an upright block with a handle and spout and an amber band that pulses.
GameObject& make_fuel_tank(Scene& scene) {
    PickupKit k = begin_pickup(scene, "FuelTank", CollectibleType::FuelTank, kFuelAmber, chimes().fuel);
    k.spin.degreesPerSecond = 70;
    addMeshPart(k.visual, "Can", MeshFactory::bevelledBox(), {0, 0, 0}, {0.8f, 1.05f, 0.45f},
                glm::vec4(kFuelAmber * 0.55f, 1));
    MeshRenderer& band =
        glow_part(k.visual, "Band", MeshFactory::box(), {0, 0.05f, 0}, {0.84f, 0.22f, 0.49f}, kFuelAmber, 2.6f);
    addMeshPart(k.visual, "Handle", MeshFactory::box(), {-0.12f, 0.6f, 0}, {0.45f, 0.1f, 0.16f}, kCasing);
    glow_part(k.visual, "Spout", MeshFactory::cylinder(), {0.26f, 0.62f, 0}, {0.14f, 0.22f, 0.14f}, kFuelAmber, 1.5f,
              {0, 0, -25});
    return finish_pickup(k, band, kFuelAmber);
}

// A repair cross on a dark case: green, and a plus to read without the colour.
GameObject& make_repair_kit(Scene& scene, float health) {
    PickupKit k = begin_pickup(scene, "RepairKit", CollectibleType::RepairKit, kRepairGreen, chimes().repair);
    k.collectible.health = health;
    k.spin.degreesPerSecond = 80;
    addMeshPart(k.visual, "Case", MeshFactory::bevelledBox(), {0, 0, 0}, {0.95f, 0.95f, 0.35f}, kCasing);
    MeshRenderer& bar =
        glow_part(k.visual, "CrossBar", MeshFactory::box(), {0, 0, 0}, {0.75f, 0.24f, 0.42f}, kRepairGreen, 2.4f);
    glow_part(k.visual, "CrossPost", MeshFactory::box(), {0, 0, 0}, {0.24f, 0.75f, 0.42f}, kRepairGreen, 2.4f);
    return finish_pickup(k, bar, kRepairGreen);
}

// A shield plate: a steel-blue shield with a bright rim, a ridge and rivets.
GameObject& make_armor(Scene& scene) {
    PickupKit k = begin_pickup(scene, "Armor", CollectibleType::Armor, kArmorSteel, chimes().armor);
    k.spin.degreesPerSecond = 90;
    glow_part(k.visual, "Plate", MeshFactory::bevelledBox(), {0, 0.1f, 0}, {0.9f, 0.7f, 0.2f}, kArmorSteel, 0.5f);
    glow_part(k.visual, "Point", MeshFactory::wedge(), {0, -0.42f, 0}, {0.9f, 0.2f, 0.45f}, kArmorSteel, 0.5f,
              {90, 0, 0});
    MeshRenderer& rim =
        glow_part(k.visual, "Rim", MeshFactory::box(), {0, 0.47f, 0}, {0.98f, 0.1f, 0.26f}, kArmorSteel, 2.2f);
    // A raised ridge down the plate and four rivets: armour, not an arrow.
    glow_part(k.visual, "Ridge", MeshFactory::box(), {0, -0.02f, 0}, {0.09f, 0.7f, 0.26f}, glm::vec3(0.75f, 0.85f, 1.0f),
              1.2f);
    for (float x : {-0.28f, 0.28f})
        for (float y : {0.3f, -0.12f})
            glow_part(k.visual, "Rivet", MeshFactory::sphere(), {x, y, 0}, {0.11f, 0.11f, 0.26f},
                      glm::vec3(0.75f, 0.85f, 1.0f), 1.2f);
    return finish_pickup(k, rim, kArmorSteel);
}

// A mine: a dark spiked disc on the road, a red glow rising from it and a blinking warning light;
// the explosion and its sound wait beside it.
GameObject& make_mine(Scene& scene, int damage) {
    GameObject& root = scene.createObject("Mine");
    root.setActive(false);
    root.setTag(Mine::kTag);
    auto& box = root.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.setSize({1.6f, 1.4f, 1.6f});
    box.setCenter({0, 0.3f, 0});
    GameObject& model = scene.createObject("Model", &root.transform());
    const float y = kRoadBelow + 0.18f;
    glow_part(model, "DangerPool", MeshFactory::cylinder(), {0, kRoadBelow + 0.02f, 0}, {2.6f, 0.02f, 2.6f}, kMineRed,
              0.45f);
    addMeshPart(model, "Body", MeshFactory::cylinder(), {0, y, 0}, {1.6f, 0.36f, 1.6f}, kDark);
    addMeshPart(model, "Dome", MeshFactory::sphere(), {0, y + 0.18f, 0}, {1.0f, 0.5f, 1.0f}, kCasing);
    for (int i = 0; i < 6; i++) {
        const float a = float(i) * 60;
        const glm::vec3 dir(std::sin(glm::radians(a)), 0, std::cos(glm::radians(a)));
        addMeshPart(model, "Spike", MeshFactory::cone(), glm::vec3(0, y, 0) + dir * 0.9f, {0.22f, 0.42f, 0.22f},
                    kCasing, {90, a, 0});
    }
    MeshRenderer& ring =
        glow_part(model, "WarningRing", MeshFactory::cylinder(), {0, y + 0.19f, 0}, {1.66f, 0.05f, 1.66f}, kMineRed, 1.6f);
    MeshRenderer& lamp =
        glow_part(model, "Beacon", MeshFactory::sphere(), {0, y + 0.5f, 0}, {0.45f, 0.45f, 0.45f}, kMineRed, 4);

    GameObject& glowGo = scene.createObject("Glow", &root.transform());
    glowGo.transform().setLocalPosition({0, y + 0.2f, 0});
    glowGo.transform().setLocalEulerAngles({-90, 0, 0}); // rising
    auto& glow = glowGo.addComponent<ParticleSystem>(48);
    glow.emissionRate = 14;
    glow.startSize = 0.35f;
    glow.startSpeed = 1.2f;
    glow.startLifetime = 1.1f;
    glow.shapeAngle = 20;
    glow.shapeRadius = 0.5f;
    glow.sizeOverLifetimeEnd = 0.2f;

    GameObject& boomGo = buildExplosion(root, "Explosion", 0.8f);
    boomGo.transform().setLocalPosition({0, y + 0.3f, 0});
    auto& boom = *boomGo.getComponent<ParticleSystem>();
    auto& sound = boomGo.addComponent<AudioSource>();
    sound.setClip(SynthClips::shared().explosion);
    placeInWorld(sound, 12);

    auto& mine = root.addComponent<Mine>();
    mine.model.reset(&model);
    mine.boxCollider.reset(&box);
    mine.glowParticles.reset(&glow);
    mine.explosionParticles.reset(&boom);
    mine.explosionAudioSource.reset(&sound);
    mine.redColor = glm::vec4(kMineRed * 2.0f, 1);
    mine.greenColor = glm::vec4(kHackGreen * 2.0f, 1);
    mine.damage = damage;
    auto& beacon = root.addComponent<MineBeacon>();
    beacon.mine.reset(&mine);
    beacon.lamp.reset(&lamp);
    (void)ring;
    root.setActive(true);
    return root;
}

// Rows of mines across the four lanes; each placement draws about half of them.
GameObject& make_mine_field(Scene& scene, const PickupTuning& t, const std::vector<float>& laneX) {
    GameObject& root = scene.createObject("MineField");
    root.setActive(false);
    auto& field = root.addComponent<MineField>();
    for (int row = 0; row < t.mineFieldRows; row++)
        for (float x : laneX) {
            GameObject& m = make_mine(scene, t.mineDamage);
            m.transform().setParent(&root.transform(), false);
            m.transform().setLocalPosition({x, 0, float(row) * t.mineFieldRowGap});
            field.mines.emplace_back(m.getComponent<Mine>());
        }
    // Warning signs by the rails ahead of the field, on some copies and not on others.
    if (!laneX.empty())
        for (float x : {laneX.front() - 2.6f, laneX.back() + 2.6f}) {
            GameObject& holder = scene.createObject("Decoration", &root.transform());
            holder.setActive(false);
            GameObject& sign = scene.createObject("WarningSign", &holder.transform());
            sign.transform().setLocalPosition({x, 0, -6});
            addMeshPart(sign, "Post", MeshFactory::box(), {0, 0.6f, 0}, {0.12f, 1.9f, 0.12f}, kCasing);
            glow_part(sign, "Panel", MeshFactory::wedge(), {0, 1.75f, 0}, {0.9f, 0.8f, 0.08f}, kMineRed, 2.2f,
                      {-90, 0, 0});
            holder.addComponent<RandomActive>().go.reset(&sign);
            holder.setActive(true);
        }
    root.setActive(true);
    return root;
}

// Diamonds in a group: across the lanes (one per lane) or one behind the other in a lane.
GameObject& make_diamond_group(Scene& scene, const char* name, bool horizontal, int count, float gap) {
    GameObject& root = scene.createObject(name);
    root.setActive(false);
    auto& pack = root.addComponent<DiamondPack>();
    pack.isArrangementHorizontal = horizontal;
    for (int i = 0; i < count; i++) {
        GameObject& d = make_diamond(scene);
        d.transform().setParent(&root.transform(), false);
        d.transform().setLocalPosition({0, 0, horizontal ? 0 : float(i) * gap});
        pack.diamondGroup.emplace_back(&d);
    }
    root.setActive(true);
    return root;
}

// An amber arrow lying on the road ahead of the bike, turned toward the next can by its indicator:
// a plane laid flat holds the arrow, which points along its own y.
GameObject& make_fuel_indicator(Scene& scene) {
    GameObject& root = scene.createObject("Fuel Indicator");
    root.setActive(false);
    GameObject& plane = scene.createObject("Plane", &root.transform());
    plane.transform().setLocalEulerAngles({90, 0, 0});
    GameObject& arrow = scene.createObject("Arrow", &plane.transform());
    // Local z is down here: the parts sit just over the asphalt.
    glow_part(arrow, "Shaft", MeshFactory::box(), {0, -0.6f, -0.08f}, {0.5f, 1.5f, 0.12f}, kFuelAmber, 2.4f);
    glow_part(arrow, "Head", MeshFactory::cone(), {0, 0.6f, -0.08f}, {1.3f, 1.0f, 0.2f}, kFuelAmber, 3.0f);
    root.addComponent<FuelIndicator>().indicator.reset(&arrow);
    root.setActive(true);
    return root;
}

} // namespace

void registerPickupModels(const PickupTuning& t, const std::vector<float>& laneX) {
    Scene::registerPrefab("Diamond", [](Scene& s) -> GameObject& { return make_diamond(s); });
    Scene::registerPrefab("FuelTank", [](Scene& s) -> GameObject& { return make_fuel_tank(s); });
    const float health = t.repairKitHealth;
    Scene::registerPrefab("RepairKit", [health](Scene& s) -> GameObject& { return make_repair_kit(s, health); });
    Scene::registerPrefab("Armor", [](Scene& s) -> GameObject& { return make_armor(s); });
    const int damage = t.mineDamage;
    Scene::registerPrefab("Mine", [damage](Scene& s) -> GameObject& { return make_mine(s, damage); });
    Scene::registerPrefab("MineField", [t, laneX](Scene& s) -> GameObject& { return make_mine_field(s, t, laneX); });
    const int perLane = int(laneX.size());
    Scene::registerPrefab("DiamondPack", [perLane](Scene& s) -> GameObject& {
        return make_diamond_group(s, "DiamondPack", true, perLane, 0);
    });
    const int trail = t.diamondTrailLength;
    const float gap = t.diamondTrailGap;
    Scene::registerPrefab("DiamondTrail", [trail, gap](Scene& s) -> GameObject& {
        return make_diamond_group(s, "DiamondTrail", false, trail, gap);
    });
    Scene::registerPrefab("Fuel Indicator", [](Scene& s) -> GameObject& { return make_fuel_indicator(s); });
}

ParticleSystem& addRailSparks(GameObject& bike) {
    GameObject& go = bike.scene().createObject("RailSparks", &bike.transform());
    auto& ps = go.addComponent<ParticleSystem>(120);
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.01f;
    ps.emissionRate = 0;
    ps.startColor = {2.2f, 1.7f, 0.9f, 1};
    ps.startSize = 0.16f;
    ps.startSpeed = 7;
    ps.startLifetime = 0.4f;
    ps.gravityModifier = 1.2f;
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.sizeOverLifetimeEnd = 0.2f;
    return ps;
}

} // namespace hl
