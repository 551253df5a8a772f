// The powerups' effects in the game's neon look: the shockwave cyan-white rings racing down the
// road, the shield a bubble of light around the bike, the missile a bright dart with a long
// exhaust, the time-travel jump a tunnel of streaks around the bike. Their
// sounds are synthesized: a sub boom with a falling zap, a rising shimmer, a launch whoosh, a
// rising sweep, and a short fanfare for the head start.
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/EffectModels.h"
#include "game/GameAssembly.h"
#include "game/RideTuning.h"
#include "ride/BikeAbilities.h"
#include "ride/EMP.h"
#include "ride/Missile.h"
#include "ride/Player.h"
#include "ride/Shield.h"
#include "progression/InGameData.h"
#include "world/Enemy.h"
#include "world/LevelManager.h"

#include <cmath>
#include <string>

namespace hl {

namespace {

const glm::vec3 kCyan{0.0f, 0.9f, 1.0f};
const glm::vec3 kMagenta{1.0f, 0.18f, 0.53f};
const glm::vec3 kOrange{1.0f, 0.45f, 0.1f};

AudioClipPtr clip(const char* name, std::vector<float> s, float peak) {
    // The edges are faded first so the clip starts and ends without a click, and the peak is then
    // measured on the samples that will be played. Because of that last scaling, a constant gain
    // over a whole sound does not change its loudness.
    synth::fadeEdges(s, 64);
    synth::normalisePeak(s, peak);
    return AudioClip::fromFloat(std::string("synth/") + name, 1, synth::kSampleRate, std::move(s));
}

// A sub drop under a zap that falls two octaves.
AudioClipPtr make_emp_sound() {
    using namespace synth;
    std::vector<float> s(size_t(framesFor(1.1f)));
    // The oscillators are given a frequency but no time, so they carry their phase from sample to
    // sample. Call each one exactly once per sample, or its pitch changes.
    Oscillator sub, zap;
    Noise noise(7);
    LowPass lp;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = float(i) / kSampleRate;
        const float boom = envAttackDecay(t, 0.005f, 0.35f) * sub.sine(70 * std::exp(-t * 2));
        // The zap starts at 1860 Hz, is down to about 722 Hz after 0.25 s and levels off towards
        // 60 Hz, which the added constant keeps as a floor.
        const float fall = envAttackDecay(t, 0.002f, 0.25f) * zap.saw(1800 * std::exp(-t * 4) + 60);
        const float hiss = envAttackDecay(t, 0.001f, 0.12f) * lp.process(noise.next(), 3000);
        // The weights add up to 1.95, so the layers can exceed full scale together; the soft clip
        // rounds those peaks off before the clip is normalised.
        s[i] = softClip(1.2f * boom + 0.35f * fall + 0.4f * hiss);
    }
    return clip("emp", std::move(s), 0.6f);
}

// A shimmer of a major chord rising into place, held for the shield's life.
AudioClipPtr make_shield_sound() {
    using namespace synth;
    std::vector<float> s(size_t(framesFor(1.6f)));
    Oscillator a, b, c, lfo;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = float(i) / kSampleRate;
        const float rise = std::min(1.0f, t * 4);
        // A vibrato of 0.4 percent, six times a second. It is worked out once and shared by both
        // saws so that they drift together, while the sine stays steady against them.
        const float wobble = 1 + 0.004f * lfo.sine(6);
        const float v = a.saw(noteHz(64) * wobble) + b.saw(noteHz(68) * wobble) * 0.8f + c.sine(noteHz(71)) * 0.8f;
        // Attack, hold and release total 1.58 s, just inside the 1.6 s buffer, so the tail is not
        // cut off. The rise factor lifts the level from 0.4 to 1 over the first quarter second.
        s[i] = envAttackHoldRelease(t, 0.08f, 1.1f, 0.4f) * v * (0.4f + 0.6f * rise) * 0.3f;
    }
    return clip("shield", std::move(s), 0.4f);
}

// Filtered noise opening up as the missile leaves.
AudioClipPtr make_missile_sound() {
    using namespace synth;
    std::vector<float> s(size_t(framesFor(0.9f)));
    Noise noise(11);
    LowPass lp;
    Oscillator tone;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = float(i) / kSampleRate;
        // The filter opens from 400 Hz to 5400 Hz in half a second and then stays there, while the
        // envelope is already dying away.
        const float cutoff = 400 + 5000 * std::min(1.0f, t * 2);
        s[i] = envAttackDecay(t, 0.02f, 0.4f) * (lp.process(noise.next(), cutoff) + 0.2f * tone.square(180 + 600 * t));
    }
    return clip("missile", std::move(s), 0.55f);
}

// A sweep up three octaves: the road falls away behind.
AudioClipPtr make_jump_sound() {
    using namespace synth;
    std::vector<float> s(size_t(framesFor(1.0f)));
    Oscillator a, b;
    for (size_t i = 0; i < s.size(); i++) {
        const float t = float(i) / kSampleRate;
        // Three octaves in one second: 110 Hz at the start, 220 Hz after a third of a second, 880
        // Hz at the end. The second voice runs at 1.5 times this, a fifth above.
        const float hz = 110 * std::exp2(3 * t);
        s[i] = envAttackHoldRelease(t, 0.05f, 0.7f, 0.25f) * (a.saw(hz) * 0.5f + b.sine(hz * 1.5f));
    }
    return clip("timeTravel", std::move(s), 0.45f);
}

// Four rising notes: the head start is a gift.
AudioClipPtr make_head_start_sound() {
    using namespace synth;
    // Zeroed because the notes are added on top of each other: each one starts 0.09 s after the
    // last and rings on under those that follow.
    std::vector<float> s(size_t(framesFor(0.9f)), 0.0f);
    const int notes[] = {60, 64, 67, 72};
    for (int k = 0; k < 4; k++) {
        const int start = framesFor(0.09f * float(k));
        Oscillator o, p;
        for (size_t i = size_t(start); i < s.size(); i++) {
            // Time runs from this note's own start, so that each note gets a fresh attack. The
            // last one starts at 0.27 s and decays more slowly, closing the phrase.
            const float t = float(int(i) - start) / kSampleRate;
            s[i] += envAttackDecay(t, 0.004f, k == 3 ? 0.35f : 0.12f) *
                    (o.square(noteHz(notes[k]), 0.4f) * 0.4f + p.sine(noteHz(notes[k] + 12)));
        }
    }
    return clip("headStart", std::move(s), 0.5f);
}

AudioSource& add_sound(GameObject& go, const AudioClipPtr& c, float volume) {
    auto& s = go.addComponent<AudioSource>();
    s.setClip(c);
    s.setLoop(false);
    s.setVolume(volume);
    return s;
}

// Adds a lit part whose surface takes half the colour while the emission takes colour times
// strength, so a strength above 1 pushes it past the plain colour.
MeshRenderer& glow(GameObject& parent, const char* name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size,
                   glm::vec3 colour, float strength, glm::vec3 euler = glm::vec3(0)) {
    MeshRenderer& r = addMeshPart(parent, name, mesh, pos, size, glm::vec4(colour * 0.5f, 1), euler);
    r.setEmission(colour * strength);
    return r;
}

ParticleSystem& burst(GameObject& go, int count, glm::vec3 colour, float size, float speed, float life) {
    auto& ps = go.addComponent<ParticleSystem>(count);
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.08f;
    // Emitting for 0.08 s at this rate releases about count particles, which is also the system's
    // capacity: a count of 60 gives 750 per second. With playOnAwake and loop off, the burst waits
    // to be started and fires once.
    ps.emissionRate = float(count) / 0.08f;
    ps.startColor = glm::vec4(colour, 1);
    ps.startSize = size;
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.sizeOverLifetimeEnd = 0.2f;
    return ps;
}

// The wave's trigger box: a unit box whose back face sits at the object's origin, so the z scale
// stretches it ahead of the bike.
GameObject& make_emp_box(Scene& scene, const ShockwaveTuning& tuning) {
    GameObject& go = scene.createObject("EMP Box");
    go.setTag(EMP::kTag);
    auto& box = go.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.setCenter({0, 0.5f, 0.5f});
    auto& wave = go.addComponent<EMP>();
    wave.tuning = tuning;
    wave.boxCollider.reset(&box);
    wave.audioSource.reset(&add_sound(go, make_emp_sound(), 1));
    return go;
}

// A white core flash, a cyan shockwave front racing out over the road in three rings, a dome of
// light rising from the bike, and a few sparks.
GameObject& make_emp_particles(Scene& scene) {
    GameObject& root = scene.createObject("EMP Particles");
    GameObject& core = scene.createObject("Core", &root.transform());
    core.transform().setLocalPosition({0, 0.8f, 0});
    ParticleSystem& flash = burst(core, 6, glm::vec3(0.4f, 1.6f, 2.2f), 0.9f, 3, 0.15f);
    GameObject& sparks = scene.createObject("Sparks", &root.transform());
    sparks.transform().setLocalPosition({0, 0.5f, 0});
    ParticleSystem& sp = burst(sparks, 60, glm::vec3(0.6f, 1.8f, 2.6f), 0.16f, 16, 0.6f);
    sp.shape = ParticleSystem::Shape::Shell;
    sp.shapeRadius = 1.2f;
    sp.sizeOverLifetimeEnd = 0;
    struct Wave {
        const char* name;
        float delay, duration, to, height, strength;
        glm::vec3 euler;
    };
    // Flat rings chase one another down the road; an upright one is the wave's face seen head-on.
    const Wave waves[] = {{"Front", 0, 0.55f, 150, 0.35f, 7, {0, 0, 0}},
                          {"Second", 0.08f, 0.6f, 110, 0.3f, 4.5f, {0, 0, 0}},
                          {"Third", 0.16f, 0.6f, 70, 0.3f, 3, {0, 0, 0}},
                          {"Face", 0, 0.45f, 26, 1, 5, {90, 0, 0}}};
    for (const Wave& w : waves) {
        MeshRenderer& ring = glow(root, w.name, MeshFactory::ring(), {0, w.euler.x != 0 ? 1.2f : 0.1f, 0},
                                  glm::vec3(1), kCyan, 0, w.euler);
        ring.setEnabled(false);
        auto& wave = ring.gameObject().addComponent<RingWave>();
        wave.ring.reset(&ring);
        wave.trigger.reset(&flash);
        wave.delay = w.delay;
        wave.duration = w.duration;
        wave.fromSize = 2;
        wave.toSize = w.to;
        wave.height = w.height;
        wave.glow = glm::mix(kCyan, glm::vec3(1), 0.3f) * w.strength;
    }
    return root;
}

// A bubble of light around the bike: rings of its outline in magenta and cyan, glints drifting
// over its surface, and a brighter front where the enemy's bullets stop. The object itself keeps
// its place ahead of the bike; the field is drawn back over the bike.
GameObject& make_shield(Scene& scene, const ShieldTuning& shieldTuning) {
    constexpr float radius = 1.7f, centreY = 0.75f, front = 2.0f;
    GameObject& root = scene.createObject("Shield");
    GameObject& wall = scene.createObject("ShieldCollider", &root.transform());
    wall.setTag(Shield::kTag);
    wall.transform().setLocalPosition({0, 0, front - shieldTuning.ahead});
    auto& box = wall.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.setSize({2 * radius + 0.6f, 2 * radius, 0.6f});
    box.setCenter({0, radius, 0});
    GameObject& visual = scene.createObject("Visual", &root.transform());
    visual.transform().setLocalPosition({0, centreY, -shieldTuning.ahead});
    // Latitude rings make a dome; one upright ring outlines it as seen from behind.
    for (float h : {-0.5f, 0.0f, 0.85f}) {
        const float r = std::sqrt(radius * radius - h * h);
        glow(visual, "Latitude", MeshFactory::ring(), {0, h, 0}, {2 * r, 1, 2 * r}, h == 0 ? kCyan : kMagenta,
             h == 0 ? 2.0f : 1.3f);
    }
    glow(visual, "Outline", MeshFactory::ring(), {0, 0, 0}, glm::vec3(2 * radius), kMagenta, 1.8f, {90, 0, 0});
    glow(visual, "Front", MeshFactory::ring(), {0, 0.1f, front - 0.4f}, glm::vec3(2.2f), kCyan, 2.2f, {90, 0, 0});
    auto& light = visual.addComponent<Light>(Light::Type::Point);
    light.color = kMagenta;
    light.intensity = 1.6f;
    light.range = 5;
    GameObject& haze = scene.createObject("Haze", &visual.transform());
    auto& ps = haze.addComponent<ParticleSystem>(160);
    ps.playOnAwake = false;
    ps.emissionRate = 110;
    ps.startColor = glm::vec4(glm::mix(kMagenta, glm::vec3(1), 0.3f) * 0.9f, 1);
    ps.startSize = 0.16f;
    ps.startSpeed = 0.05f;
    ps.startLifetime = 1.1f;
    ps.shape = ParticleSystem::Shape::Shell;
    ps.shapeRadius = radius;
    ps.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps.sizeOverLifetimeStart = 0.4f;
    ps.sizeOverLifetimeEnd = 1.2f;
    ps.useColorOverLifetime = true;
    ps.colorOverLifetime = Gradient({{glm::vec3(1), 0}}, {{0, 0}, {1, 0.3f}, {0, 1}});
    auto& shield = root.addComponent<Shield>();
    shield.tuning = shieldTuning;
    shield._collider.reset(&wall);
    shield.visual.reset(&visual);
    shield.audioSource.reset(&add_sound(root, make_shield_sound(), 0.8f));
    return root;
}

// A bright dart easy to follow across the screen: a white-hot body with magenta bands, a glowing
// nose, a blinking tip, and a long exhaust that cools from white to orange to smoke.
GameObject& make_missile(Scene& scene, const MissileTuning& tuning) {
    GameObject& root = scene.createObject("Missile");
    GameObject& body = scene.createObject("Body", &root.transform());
    body.transform().setLocalScale(glm::vec3(1.5f));
    glow(body, "Hull", MeshFactory::cylinder(), {0, 0, 0}, {0.34f, 1.6f, 0.34f}, glm::vec3(0.85f, 0.9f, 1.0f), 1.2f,
         {90, 0, 0});
    for (float z : {-0.35f, 0.35f})
        glow(body, "Band", MeshFactory::cylinder(), {0, 0, z}, {0.37f, 0.1f, 0.37f}, kMagenta, 4, {90, 0, 0});
    glow(body, "Nose", MeshFactory::cone(), {0, 0, 1.05f}, {0.34f, 0.5f, 0.34f}, kMagenta, 4, {90, 0, 0});
    for (int k = 0; k < 4; k++) {
        const float a = float(k) * 1.5708f;
        glow(body, "Fin", MeshFactory::box(), {0.24f * std::cos(a), 0.24f * std::sin(a), -0.6f},
             {k % 2 ? 0.04f : 0.34f, k % 2 ? 0.34f : 0.04f, 0.4f}, kMagenta, 2);
    }
    glow(body, "Exhaust", MeshFactory::sphere(), {0, 0, -0.85f}, {0.34f, 0.34f, 0.34f}, glm::vec3(1, 0.8f, 0.5f), 8);
    auto& light = body.addComponent<Light>(Light::Type::Point);
    light.color = kOrange;
    light.intensity = 4;
    light.range = 9;
    GameObject& trail = scene.createObject("Trail", &root.transform());
    trail.transform().setLocalPosition({0, 0, -1.3f});
    trail.transform().setLocalEulerAngles({0, 180, 0});
    auto& ps = trail.addComponent<ParticleSystem>(300);
    ps.emissionRate = 280;
    ps.startColor = {1, 1, 1, 1};
    ps.useColorOverLifetime = true;
    ps.colorOverLifetime = Gradient({{{3.0f, 2.6f, 2.0f}, 0}, {{2.4f, 0.9f, 0.2f}, 0.25f}, {{0.5f, 0.2f, 0.3f}, 1}},
                                    {{1, 0}, {0.8f, 0.4f}, {0, 1}});
    ps.startSize = 0.5f;
    ps.startSpeed = 3;
    ps.startLifetime = 0.6f;
    ps.shapeAngle = 6;
    ps.sizeOverLifetimeStart = 0.8f;
    ps.sizeOverLifetimeEnd = 2.6f;
    auto& m = root.addComponent<Missile>();
    m.tuning = tuning;
    m.meshRenderer.reset(&body);
    m.trailParticleSystem.reset(&trail);
    m.audioSource.reset(&add_sound(root, make_missile_sound(), 0.9f));
    return root;
}

// Streaks that rush past the bike while it jumps, and a cold light on the road.
GameObject& make_light_jump(Player& bike) {
    Scene& scene = bike.scene();
    GameObject& go = scene.createObject("LightJump", &bike.transform());
    // The emitter sits 14 units ahead and faces back. Streaks at 90 units per second for 0.22 s
    // travel about 20 units, so they pass the bike and fade roughly 6 units behind it.
    go.transform().setLocalPosition({0, 0.6f, 14});
    go.transform().setLocalEulerAngles({0, 180, 0});
    auto& ps = go.addComponent<ParticleSystem>(400);
    ps.emissionRate = 500;
    ps.startColor = {0.5f, 1.4f, 2.4f, 1};
    ps.startSize = 0.18f;
    ps.startSpeed = 90;
    ps.startLifetime = 0.22f;
    ps.shapeAngle = 28;
    ps.shapeRadius = 2.5f;
    ps.simulationSpace = ParticleSystem::SimulationSpace::Local;
    auto& light = go.addComponent<Light>(Light::Type::Point);
    light.color = {0.5f, 0.9f, 1.0f};
    light.intensity = 3;
    light.range = 10;
    // Built switched off, so neither streaks nor light show until the object is activated.
    go.setActive(false);
    return go;
}

// The "abilities" dump section: for each powerup its three sources, whether it can be paid for,
// and whether its effect is running.
void add_abilities_dump() {
    DumpRegistry::add("abilities", [](Json& s) {
        Scene* scene = Scene::active();
        Player* p = scene ? scene->findObjectOfType<Player>() : nullptr;
        const BikeAbilities* powers = p ? p->abilities() : nullptr;
        if (!powers) return;
        const InGameData* data = InGameData::MaybeInstance();
        const RunOwner* run = p->runOwner();
        struct Row {
            const char* name;
            Ability a;
            int (InGameData::*stock)() const;
            bool active;
        };
        const Row rows[] = {
            {"hacktivist", Ability::Hacktivist, &InGameData::getHacktivistInventory,
             p->activeEnemy && p->activeEnemy->hacked()},
            {"emp", Ability::Emp, &InGameData::getEmpInventory, powers->empActive()},
            {"timeTravel", Ability::TimeTravel, &InGameData::getTimeTravelInventory, p->timeTravelling},
            {"shield", Ability::Shield, &InGameData::getShieldInventory, powers->shieldUp()},
            {"missile", Ability::Missile, &InGameData::getMissileInventory, powers->missileInFlight()},
        };
        for (const Row& r : rows) {
            Json& a = s[r.name];
            a["inventory"] = data ? (data->*r.stock)() : 0;
            a["bikeCharges"] = run ? run->charges[r.a] : 0;
            a["levelGift"] = run ? run->gifts[r.a] : 0;
            a["available"] = powers->abilityAvailable(r.a);
            a["active"] = r.active;
            a["timesUsed"] = 0;
        }
        const PerAbility<int> used = p->counted().timesUsed;
        s["hacktivist"]["timesUsed"] = used[Ability::Hacktivist];
        s["emp"]["timesUsed"] = used[Ability::Emp];
        s["timeTravel"]["timesUsed"] = used[Ability::TimeTravel];
        s["shield"]["timesUsed"] = used[Ability::Shield];
        s["missile"]["timesUsed"] = used[Ability::Missile];
        s["headStart"] = p->abilityHeadStart;
    });
}

} // namespace

void buildAbilities(Scene& scene) {
    const AbilityTuning t = loadAbilityTuning(tuningDir() / "abilities.json");
    Scene::registerPrefab("EMP Box", [t](Scene& s) -> GameObject& { return make_emp_box(s, t.shockwave); });
    Scene::registerPrefab("EMP Particles", [](Scene& s) -> GameObject& { return make_emp_particles(s); });
    Scene::registerPrefab("Shield", [t](Scene& s) -> GameObject& { return make_shield(s, t.shield); });
    Scene::registerPrefab("Missile", [t](Scene& s) -> GameObject& { return make_missile(s, t.missile); });
    add_abilities_dump();
    Player* bike = scene.findObjectOfType<Player>();
    if (!bike) {
        Log::error("abilities: no bike in the scene; the jump has no look or sound");
        return;
    }
    bike->lightJump.reset(&make_light_jump(*bike));
    bike->ttAudioSource.reset(&add_sound(bike->gameObject(), make_jump_sound(), 0.8f));
    bike->headStartAS.reset(&add_sound(bike->gameObject(), make_head_start_sound(), 0.8f));
}

} // namespace hl
