// The fight's templates: five sentients with their own silhouettes and accents that run from a
// dim red at class 1 to a fierce orange at class 5, a drone with a blinking red beacon, tracer
// bullets in each shooter's colour and spark-throwing impact marks.
#include "game/EnemyModels.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/EffectModels.h"
#include "game/HoverBikeModels.h"
#include "game/WorldSound.h"
#include "ride/Bullet.h"
#include "ride/Gun.h"
#include "ride/HoverAudio.h"
#include "world/Detector.h"
#include "world/Enemy.h"
#include "world/EnemyVoices.h"

#include <cmath>
#include <vector>

namespace hl {

namespace {

// Unpacks a 0xRRGGBB number by shifting each byte down and dividing it by 255, with alpha fixed at
// 1. kArmour's 0x1C1A24 becomes about (0.11, 0.10, 0.14).
glm::vec4 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, 1};
}
// Enemy and bullet templates are built this far down the z axis. The probe, impact and drone
// builders set no position of their own.
constexpr float kTemplateZ = -7000;
const glm::vec4 kArmour = rgb(0x1C1A24);
const glm::vec4 kPlate = rgb(0x2E2A38);
const glm::vec3 kJet{1.2f, 0.25f, 0.1f};

// Red at class 1, hotter and more orange with every class, and brighter.
glm::vec3 class_accent(int c) {
    // Maps class 1 to 0, class 3 to 0.5 and class 5 to 1. Unlike the part and collider tables this
    // is not clamped, so a class above 5 would run past the orange end of the mix.
    const float t = float(c - 1) / 4.0f;
    const glm::vec3 red{1.0f, 0.06f, 0.08f}, orange{1.0f, 0.45f, 0.04f};
    // The multiplier grows from 3.4 at class 1 to 8.2 at class 5, so the red channel does the
    // same, while green climbs from about 0.2 to 3.7. Callers scale this result down or up for
    // each use, so a change here shifts accents, plates, gun, visor, ring, bullets and impacts
    // together.
    return glm::mix(red, orange, t) * (2.2f + 1.2f * float(c));
}

// One row of a silhouette. The members are filled in declaration order by the braces in
// class_parts, so reordering them would break every row; a row may leave out the last one, euler,
// which is in degrees.
struct Part {
    enum Kind { Hull, Plate, Accent } kind;
    // A pointer to the factory function, not a mesh, so filling the table makes no geometry.
    // make_enemy calls it once for each part it builds.
    MeshHandle (*mesh)();
    glm::vec3 pos, size, euler{0};
};

// Five silhouettes, noses towards +z: a low dart, a wide twin-hull, a spiked wedge, a heavy
// gunship with side pods, and a tall dreadnought with a crest and fins.
const std::vector<Part>& class_parts(int c) {
    using P = Part;
    // One-letter aliases for the factory functions keep each row of the table on one line.
    auto& B = MeshFactory::box;
    auto& V = MeshFactory::bevelledBox;
    auto& W = MeshFactory::wedge;
    auto& S = MeshFactory::sphere;
    auto& C = MeshFactory::cone;
    auto& Y = MeshFactory::cylinder;
    // Built on the first call and kept until the program ends, which is why a reference to a row
    // can be returned. Positions are relative to the enemy's Model object, and the order of the
    // five lists is the class order.
    static const std::vector<Part> parts[5] = {
        {{P::Hull, V, {0, 0.35f, -0.2f}, {1.3f, 0.45f, 2.8f}},
         {P::Hull, W, {0, 0.35f, 1.5f}, {1.3f, 0.45f, 0.9f}},
         {P::Plate, S, {0, 0.65f, -0.3f}, {0.8f, 0.35f, 1.2f}},
         {P::Accent, B, {0, 0.6f, 1.2f}, {0.9f, 0.05f, 0.08f}},
         {P::Accent, B, {0.66f, 0.35f, -0.2f}, {0.04f, 0.06f, 2.4f}},
         {P::Accent, B, {-0.66f, 0.35f, -0.2f}, {0.04f, 0.06f, 2.4f}}},
        {{P::Hull, V, {0.8f, 0.35f, 0}, {0.7f, 0.5f, 3.4f}},
         {P::Hull, V, {-0.8f, 0.35f, 0}, {0.7f, 0.5f, 3.4f}},
         {P::Plate, V, {0, 0.55f, -0.3f}, {1.0f, 0.35f, 1.8f}},
         {P::Hull, W, {0.8f, 0.35f, 1.95f}, {0.7f, 0.5f, 0.6f}},
         {P::Hull, W, {-0.8f, 0.35f, 1.95f}, {0.7f, 0.5f, 0.6f}},
         {P::Accent, S, {0.8f, 0.45f, 2.0f}, {0.22f, 0.22f, 0.22f}},
         {P::Accent, S, {-0.8f, 0.45f, 2.0f}, {0.22f, 0.22f, 0.22f}},
         {P::Accent, B, {0, 0.74f, -0.3f}, {0.8f, 0.05f, 0.1f}}},
        {{P::Hull, W, {0, 0.4f, 0.3f}, {1.9f, 0.7f, 3.6f}},
         {P::Plate, V, {0, 0.55f, -1.3f}, {1.5f, 0.5f, 1.0f}},
         {P::Plate, C, {0.7f, 0.95f, -0.9f}, {0.25f, 0.8f, 0.25f}, {-30, 0, 20}},
         {P::Plate, C, {-0.7f, 0.95f, -0.9f}, {0.25f, 0.8f, 0.25f}, {-30, 0, -20}},
         {P::Accent, B, {0, 0.72f, 0.2f}, {1.4f, 0.05f, 0.08f}, {-11, 0, 0}},
         {P::Accent, B, {0.96f, 0.3f, 0.3f}, {0.04f, 0.08f, 3.2f}},
         {P::Accent, B, {-0.96f, 0.3f, 0.3f}, {0.04f, 0.08f, 3.2f}}},
        {{P::Hull, V, {0, 0.5f, 0}, {1.5f, 0.8f, 3.8f}},
         {P::Hull, W, {0, 0.5f, 2.3f}, {1.5f, 0.8f, 0.8f}},
         {P::Plate, Y, {1.15f, 0.45f, -0.2f}, {0.6f, 2.6f, 0.6f}, {90, 0, 0}},
         {P::Plate, Y, {-1.15f, 0.45f, -0.2f}, {0.6f, 2.6f, 0.6f}, {90, 0, 0}},
         {P::Plate, V, {0, 1.05f, -0.6f}, {1.0f, 0.4f, 1.6f}},
         {P::Accent, S, {1.15f, 0.45f, 1.15f}, {0.4f, 0.4f, 0.12f}},
         {P::Accent, S, {-1.15f, 0.45f, 1.15f}, {0.4f, 0.4f, 0.12f}},
         {P::Accent, B, {0, 1.27f, -0.6f}, {0.8f, 0.05f, 1.2f}},
         {P::Accent, B, {0, 0.6f, 2.42f}, {1.2f, 0.07f, 0.07f}}},
        {{P::Hull, V, {0, 0.6f, -0.2f}, {2.0f, 1.0f, 4.4f}},
         {P::Hull, W, {0, 0.6f, 2.45f}, {2.0f, 1.0f, 0.9f}},
         {P::Plate, W, {0, 1.5f, -0.6f}, {0.25f, 0.9f, 2.6f}, {0, 180, 0}},
         {P::Plate, W, {1.2f, 1.1f, -1.6f}, {0.12f, 0.9f, 1.3f}, {0, 180, -18}},
         {P::Plate, W, {-1.2f, 1.1f, -1.6f}, {0.12f, 0.9f, 1.3f}, {0, 180, 18}},
         {P::Plate, V, {0, 0.3f, 0}, {2.4f, 0.3f, 3.0f}},
         {P::Accent, B, {0, 1.97f, -0.6f}, {0.06f, 0.06f, 2.4f}},
         {P::Accent, B, {1.01f, 0.7f, -0.2f}, {0.04f, 0.12f, 4.0f}},
         {P::Accent, B, {-1.01f, 0.7f, -0.2f}, {0.04f, 0.12f, 4.0f}},
         {P::Accent, S, {0.5f, 0.85f, 2.4f}, {0.3f, 0.2f, 0.2f}},
         {P::Accent, S, {-0.5f, 0.85f, 2.4f}, {0.3f, 0.2f, 0.2f}}},
    };
    // Clamped before it becomes an index: class 0 gets the first list and class 9 the last, so the
    // array is not read out of bounds.
    return parts[std::clamp(c, 1, 5) - 1];
}

// Full width, height and length of the hit box, not half sizes. make_enemy and build_gun also
// derive the mass, detectors, jets, glow, shadow, visor and gun position from it, but the
// silhouettes in class_parts have their own numbers, so the two must be kept in step by hand.
glm::vec3 class_collider(int c) {
    static const glm::vec3 sizes[5] = {
        {1.4f, 0.9f, 3.8f}, {2.3f, 0.9f, 4.0f}, {2.0f, 1.2f, 4.0f}, {2.9f, 1.4f, 4.6f}, {2.6f, 2.0f, 5.4f}};
    return sizes[std::clamp(c, 1, 5) - 1];
}

// Makes a child object with a one-shot spherical burst, the base from which the muzzle flash, road
// flames and impact sparks are made. Callers change the returned system where they need a loop, a
// cone or another rate.
ParticleSystem& burst_effect(GameObject& parent, const char* name, glm::vec4 color, int count, float size,
                             float speed, float life) {
    GameObject& go = parent.scene().createObject(name, &parent.transform());
    auto& ps = go.addComponent<ParticleSystem>(count);
    // A burst waits for an explicit start instead of going off when its object first wakes.
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.2f;
    // With the 0.2 second duration this emits about 0.8 of `count`: for the 24 of an impact's
    // sparks, 96 a second gives about 19. Changing the duration alone changes how full the burst
    // looks.
    ps.emissionRate = float(count) * 4;
    ps.startColor = color;
    ps.startSize = size;
    ps.startSpeed = speed;
    ps.startLifetime = life;
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.sizeOverLifetimeEnd = 2.2f;
    return ps;
}

// Each source gets its own named child object, so one enemy can hold several. The clip may be
// null, as for the rant voice, which is created empty.
AudioSource& sound(GameObject& parent, const char* name, const AudioClipPtr& clip, float volume) {
    GameObject& go = parent.scene().createObject(name, &parent.transform());
    auto& s = go.addComponent<AudioSource>();
    s.setClip(clip);
    s.setVolume(volume);
    placeInWorld(s, 15); // a sentient's voice and blasts carry down the road
    return s;
}

// Adds the gun, its flash and the hacked sparks to an enemy that is still switched off, then
// points the Gun at them. `box` is the class's collider size, which places everything relative to
// the body.
void build_gun(GameObject& root, Enemy& e, int c, glm::vec3 box) {
    Scene& scene = root.scene();
    GameObject& gunGo = scene.createObject("Gun", &root.transform());
    // Just above mid-height and at the tail, since the nose is towards +z. For class 1 that is y
    // 0.495 and z -1.9.
    gunGo.transform().setLocalPosition({0, box.y * 0.55f, -box.z * 0.5f});
    MeshRenderer& barrel = addMeshPart(gunGo, "Barrel", MeshFactory::cylinder(), {0, 0, 0}, {0.16f, 0.9f, 0.16f},
                                       kPlate, {90, 0, 0});
    barrel.setEmission(class_accent(c) * 0.15f);
    GameObject& muzzle = scene.createObject("Muzzle", &gunGo.transform());
    // The barrel is 0.9 long and turned to lie along z, so it ends at -0.45; the muzzle sits 0.05
    // beyond that, clear of the metal.
    muzzle.transform().setLocalPosition({0, 0, -0.5f});
    ParticleSystem& flash = burst_effect(muzzle, "MuzzleFlash", glm::vec4(class_accent(c) * 0.6f, 1), 12, 0.35f, 3, 0.06f);
    flash.loop = true;
    // The half turn aims the cone backwards along -z, out of the muzzle and away from the vehicle.
    flash.transform().setLocalEulerAngles({0, 180, 0});
    flash.shape = ParticleSystem::Shape::Cone;
    // Replaces the helper's one-shot rate. At 90 a second and 0.06 seconds of life about 5
    // particles are alive at once, well under the 12 asked for.
    flash.emissionRate = 90;
    // Live particles move with the muzzle instead of being left behind by a moving enemy.
    flash.simulationSpace = ParticleSystem::SimulationSpace::Local;
    GameObject& hacked = scene.createObject("HackedParticles", &root.transform());
    hacked.transform().setLocalPosition({0, box.y + 0.3f, 0});
    auto& sparks = hacked.addComponent<ParticleSystem>(40);
    sparks.startColor = {0.3f, 1.6f, 2.0f, 1};
    sparks.emissionRate = 30;
    sparks.startSize = 0.18f;
    sparks.startSpeed = 1.5f;
    sparks.startLifetime = 0.5f;
    sparks.shape = ParticleSystem::Shape::Sphere;
    sparks.simulationSpace = ParticleSystem::SimulationSpace::Local;
    // Starts switched off. The Gun is given the whole object, not the particle system on it.
    hacked.setActive(false);

    auto& gun = gunGo.addComponent<Gun>();
    gun.holderType = VehicleType::enemy;
    gun.holder.reset(&root);
    gun.enemy.reset(&e);
    gun.muzzle.reset(&muzzle);
    gun.muzzleFlashParticle.reset(&flash);
    gun.hackedParticles.reset(&hacked);
}

// Read once for the whole game: every enemy of a class shares its clips.
const EnemyVoices& voices() {
    // The files are read when the first enemy is built, and the result lives until the program
    // ends.
    static const EnemyVoices v = EnemyVoices::load(Application::assetPath("sounds/voices"));
    return v;
}

// Builds one complete enemy of class `c` and returns it still switched off, so whoever uses it
// must activate it. The Enemy component is added early because the parts made after it are entered
// in its lists.
GameObject& make_enemy(Scene& scene, int c, const EnemyClassTuning& t) {
    const glm::vec3 box = class_collider(c);
    GameObject& root = scene.createObject(enemyPrefabName(c));
    // Switched off before anything is added, so no component wakes while its references and tuning
    // are still unset.
    root.setActive(false);
    root.setTag("Enemy");
    root.transform().setPosition({0, t.YZeroCrossing, kTemplateZ});
    auto& body = root.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setConstraints(RigidbodyConstraints::FreezeRotation);
    // Mass follows the footprint, not the volume: 1.4 x 3.8 gives 5.32 for class 1 and 2.6 x 5.4
    // gives 14.04 for class 5. Class 3, at 8.0, is lighter than class 2, at 9.2.
    body.setMass(box.x * box.z);
    auto& collider = root.addComponent<BoxCollider>();
    collider.setSize(box);
    // Raised by half its height so that the box's underside lies at the root's origin.
    collider.setCenter({0, box.y / 2, 0});

    auto& e = root.addComponent<Enemy>();
    e.enemyType = EnemyType(c);
    e.applyTuning(t);
    e.probeTemplate = kProbePrefab;
    // Five units ahead of the collider's front face whatever the class: 6.9 from the centre for
    // class 1 and 7.7 for class 5.
    const float reach = box.z / 2 + 5;
    e.ForwardDetector = {0, 0.5f, reach};
    e.ForwardLeftDetector = {-4, 0.5f, reach};
    e.ForwardRightDetector = {4, 0.5f, reach};

    // Body parts and visor hang under this object; jets, light pool, ring, shadow, gun and effects
    // hang under the root. Moving or tilting the model alone therefore leaves those where they
    // are.
    GameObject& model = scene.createObject("Model", &root.transform());
    for (const Part& p : class_parts(c)) {
        const glm::vec4 color = p.kind == Part::Hull ? kArmour : p.kind == Part::Plate ? kPlate : glm::vec4(0.2f, 0.02f, 0.02f, 1);
        MeshRenderer& r = addMeshPart(model, "Part", p.mesh(), p.pos, p.size, color, p.euler);
        if (p.kind == Part::Accent) r.setEmission(class_accent(c));
        if (p.kind == Part::Plate) r.setEmission(class_accent(c) * 0.04f);
        // This list takes the body parts here and the ring and visor below. The jets, pool, shadow
        // and gun barrel are not in it.
        e._renderers.emplace_back(&r);
    }
    // Hover jets, a red glow pool on the road and a shadow under it.
    for (float side : {-1.0f, 1.0f}) {
        MeshRenderer& jet = addMeshPart(root, "HoverJet", MeshFactory::sphere(), {side * box.x * 0.3f, 0.02f, 0},
                                        {0.45f, 0.05f, box.z * 0.6f}, glm::vec4(kJet * 0.3f, 1));
        jet.setEmission(kJet);
        e.HoverParticles.emplace_back(&jet.gameObject());
    }
    // The sphere is squashed in its own z and then tipped by 270 degrees about x, so it lies flat:
    // the second size becomes the length along the road and the 0.01 its thickness. The shadow
    // below is laid down the same way.
    MeshRenderer& pool = addMeshPart(root, "LightPool", MeshFactory::sphere(), {0, 0, 0}, {box.x * 1.2f, box.z * 1.1f, 0.01f},
                                     {0.1f, 0.02f, 0.02f, 1}, {270, 0, 0});
    pool.setEmission(class_accent(c) * 0.025f);
    // What traffic never has: a hostile ring on the road around it and a visor across its nose,
    // both brighter and hotter with the class.
    MeshRenderer& ring = addMeshPart(root, "ThreatRing", MeshFactory::ring(), {0, 0.06f, 0},
                                     {box.z * 1.05f, 1, box.z * 1.05f}, {0.2f, 0.02f, 0.02f, 1});
    ring.setEmission(class_accent(c) * 0.6f);
    e._renderers.emplace_back(&ring);
    // Thickness grows with the class too, from 0.085 at class 1 to 0.145 at class 5.
    MeshRenderer& visor = addMeshPart(model, "Visor", MeshFactory::box(), {0, box.y * 0.78f, box.z * 0.38f},
                                      {box.x * 0.7f, 0.07f + 0.015f * float(c), 0.06f}, {0.2f, 0.02f, 0.02f, 1});
    visor.setEmission(class_accent(c) * 1.3f);
    e._renderers.emplace_back(&visor);
    e.blobLights.emplace_back(&pool.gameObject());
    MeshRenderer& shadow = addMeshPart(root, "BlobShadow", MeshFactory::sphere(), glm::vec3(0),
                                       {box.x * 1.1f, box.z * 1.05f, 0.02f}, {0.03f, 0.025f, 0.045f, 1}, {270, 0, 0});
    e.blobShadow.reset(&shadow.gameObject());

    const SynthClips& clips = SynthClips::shared();
    // Sizes run from 1.1 to 1.5 here and from 1.7 to 2.1 for the missile's, so even the smallest
    // missile blast is larger than the largest ordinary one.
    GameObject& boom = buildExplosion(root, "Explosion", 1.0f + 0.1f * float(c));
    // The root's origin is at the underside of the body, so the blast is lifted to the middle of
    // it.
    boom.transform().setLocalPosition({0, box.y * 0.5f, 0});
    e.ExplosionParticle.reset(&boom);
    e.ExplosionAS.reset(&sound(root, "ExplosionSound", clips.explosion, 0.9f));
    GameObject& big = buildExplosion(root, "MissileExplosion", 1.6f + 0.1f * float(c));
    big.transform().setLocalPosition({0, box.y * 0.5f, 0});
    e.MissileExplosionParticle.reset(&big);
    e.MissileExplosionAS.reset(&sound(root, "MissileExplosionSound", clips.explosion, 1));
    ParticleSystem& flames = burst_effect(root, "RoadFlames", {1.8f, 0.5f, 0.08f, 1}, 80, 0.6f, 2, 0.8f);
    flames.loop = true;
    // About 48 particles are alive at once, 60 a second for 0.8 seconds each, which stays under
    // the 80 asked for.
    flames.emissionRate = 60;
    flames.shape = ParticleSystem::Shape::Cone;
    // Tips the cone from +z to straight up, so the flames rise from the road.
    flames.transform().setLocalEulerAngles({-90, 0, 0});
    flames.gameObject().setActive(false);
    e.roadFlameParticle.reset(&flames.gameObject());
    e.rantAudioSource.reset(&sound(root, "RantVoice", nullptr, 1));
    voices().giveTo(e);

    build_gun(root, e, c, box);

    // The engine hum follows the speed it steers for.
    auto& hum = root.addComponent<AudioSource>();
    hum.setClip(clips.engineHum);
    hum.setLoop(true);
    hum.setVolume(0.25f);
    placeInWorld(hum, 8);
    auto& engine = root.addComponent<HoverAudio>();
    engine.holderType = VehicleType::enemy;
    engine.tuning = {0.2f, 1.6f, 0.04f, 0.25f};
    return root;
}

// The box is a trigger: it reports what overlaps it without pushing anything.
GameObject& make_probe(Scene& scene) {
    GameObject& go = scene.createObject(kProbePrefab);
    go.setActive(false);
    go.setTag("Detector");
    auto& box = go.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.setSize({1.6f, 1.2f, 6});
    // The probe's colour shows what it sees in the developer's eye only: it is not drawn.
    MeshRenderer& r = go.addComponent<MeshRenderer>(MeshFactory::box());
    // Disabled, not left out, so the Detector's `mesh` reference still has a renderer to point at.
    r.setEnabled(false);
    go.addComponent<Detector>().mesh.reset(&r);
    return go;
}

// Shared by bikes and enemies, which differ only in name, glow and pitch. Like the enemy it is
// returned switched off, with all its parts in place.
GameObject& make_bullet(Scene& scene, const std::string& name, glm::vec3 glow, float pitch) {
    GameObject& go = scene.createObject(name);
    go.setActive(false);
    go.setTag("Bullet");
    go.transform().setPosition({0, 0, kTemplateZ});
    // The streak is 1.6 long and centred at -0.6, so it reaches from -1.4 to 0.2 along z: nearly
    // all of it lies behind the object's origin.
    MeshRenderer& tracer = addMeshPart(go, "Tracer", MeshFactory::box(), {0, 0, -0.6f}, {0.07f, 0.07f, 1.6f},
                                       glm::vec4(glow * 0.3f, 1));
    tracer.setEmission(glow);
    auto& s = go.addComponent<AudioSource>();
    s.setClip(SynthClips::shared().shot);
    s.setVolume(0.22f);
    s.setPitch(pitch);
    placeInWorld(s, 10);
    go.addComponent<Bullet>();
    return go;
}

GameObject& make_impact(Scene& scene, const std::string& name, glm::vec3 glow) {
    GameObject& go = scene.createObject(name);
    go.setActive(false);
    // Flattened along z, so the mark faces along that axis. The sparks are turned to spray towards
    // -z, and both must be turned together if the facing changes.
    MeshRenderer& mark = addMeshPart(go, "Scorch", MeshFactory::sphere(), glm::vec3(0), {0.9f, 0.9f, 0.05f},
                                     {0.05f, 0.04f, 0.04f, 1});
    mark.setEmission(glow * 0.35f);
    ParticleSystem& sparks = burst_effect(go, "Sparks", glm::vec4(glow, 1), 24, 0.16f, 7, 0.25f);
    sparks.shape = ParticleSystem::Shape::Cone;
    sparks.shapeAngle = 55;
    sparks.transform().setLocalEulerAngles({0, 180, 0});
    sparks.gravityModifier = 0.6f;
    sound(go, "MetalImpact", SynthClips::shared().hit, 0.35f);
    return go;
}

// The drone's beacon: on for a short flash, then dark.
class BeaconBlink : public Component {
public:
    Ref<MeshRenderer> lamp;
    glm::vec3 glow{6, 0.1f, 0.1f};
    void update() override {
        // Lit for the first quarter of each second: at 12.1 it glows, at 12.3 it is down to a
        // faint red. The phase comes from the shared clock, so all drones blink together. An empty
        // lamp is skipped.
        if (MeshRenderer* m = lamp.get()) m->emissionColor = std::fmod(Time::time(), 1.0f) < 0.25f ? glow : glm::vec3(0.05f, 0, 0);
    }
};

GameObject& make_drone(Scene& scene) {
    GameObject& go = scene.createObject(kDronePrefab);
    go.setActive(false);
    addMeshPart(go, "Body", MeshFactory::sphere(), glm::vec3(0), {1.2f, 0.45f, 1.4f}, kArmour);
    for (int i = 0; i < 4; i++) {
        // Rotors stand at 45, 135, 225 and 315 degrees, on the diagonals; the first is at about x
        // 0.78, z 0.78.
        const float a = glm::radians(45.0f + 90.0f * float(i));
        const glm::vec3 at{std::sin(a) * 1.1f, 0.1f, std::cos(a) * 1.1f};
        // Centred halfway out and turned by the same angle, so its 1.1 length spans from the hub
        // to the rotor.
        addMeshPart(go, "Arm", MeshFactory::box(), at * 0.5f, {0.12f, 0.08f, 1.1f}, kPlate, {0, glm::degrees(a), 0});
        MeshRenderer& rotor = addMeshPart(go, "Rotor", MeshFactory::cylinder(), at, {0.9f, 0.03f, 0.9f},
                                          {0.1f, 0.1f, 0.12f, 1});
        rotor.setEmission({0.3f, 0.05f, 0.05f});
    }
    MeshRenderer& eye = addMeshPart(go, "Eye", MeshFactory::sphere(), {0, -0.12f, 0.62f}, {0.3f, 0.2f, 0.2f},
                                    {0.3f, 0.02f, 0.02f, 1});
    eye.setEmission({2.5f, 0.2f, 0.1f});
    MeshRenderer& beacon = addMeshPart(go, "Beacon", MeshFactory::sphere(), {0, 0.32f, 0}, {0.2f, 0.2f, 0.2f},
                                       {0.4f, 0.02f, 0.02f, 1});
    // Only the starting value: BeaconBlink overwrites it on each update, so a new colour must be
    // set in its `glow` as well.
    beacon.setEmission({6, 0.1f, 0.1f});
    go.addComponent<BeaconBlink>().lamp.reset(&beacon);
    return go;
}

} // namespace

// These five functions make the keys for registration and also name the objects built. Only the
// enemy's has no space before the number: "Enemy3", but "Enemy Bullet 3".
std::string enemyPrefabName(int c) { return "Enemy" + std::to_string(c); }
std::string bikeBulletPrefabName(int id) { return "Bike Bullet " + std::to_string(id); }
std::string enemyBulletPrefabName(int c) { return "Enemy Bullet " + std::to_string(c); }
std::string bikeImpactPrefabName(int id) { return "Bike Impact " + std::to_string(id); }
std::string enemyImpactPrefabName(int c) { return "Enemy Impact " + std::to_string(c); }

// Registers a builder under each name. The builders capture their class, tuning and glow by value,
// so they do not depend on `tuning` or the loop variables still existing when they run; changing
// the tuning afterwards has no effect on them.
void registerCombatPrefabs(const CombatTuning& tuning) {
    for (int c = 1; c <= CombatTuning::kClasses; c++) {
        // Classes count from 1 but the tuning array from 0.
        const EnemyClassTuning t = tuning.classes[size_t(c - 1)];
        Scene::registerPrefab(enemyPrefabName(c), [c, t](Scene& s) -> GameObject& { return make_enemy(s, c, t); });
        const glm::vec3 glow = class_accent(c) * 0.9f;
        Scene::registerPrefab(enemyBulletPrefabName(c), [c, glow](Scene& s) -> GameObject& {
            // Heavier classes sound lower, from 0.75 at class 1 to 0.55 at class 5. Bike shots
            // start at 1.0 and rise by 0.08 per bike, so the two sides can be told apart by ear.
            return make_bullet(s, enemyBulletPrefabName(c), glow, 0.8f - 0.05f * float(c));
        });
        Scene::registerPrefab(enemyImpactPrefabName(c),
                              [c, glow](Scene& s) -> GameObject& { return make_impact(s, enemyImpactPrefabName(c), glow); });
    }
    for (int id = 0; id < kHoverBikeModels; id++) {
        // The conversion to vec3 drops the alpha, so only the colour is multiplied.
        const glm::vec3 glow = glm::vec3(hoverBikeAccent(id)) * 4.0f;
        Scene::registerPrefab(bikeBulletPrefabName(id), [id, glow](Scene& s) -> GameObject& {
            return make_bullet(s, bikeBulletPrefabName(id), glow, 1.0f + 0.08f * float(id));
        });
        Scene::registerPrefab(bikeImpactPrefabName(id),
                              [id, glow](Scene& s) -> GameObject& { return make_impact(s, bikeImpactPrefabName(id), glow); });
    }
    Scene::registerPrefab(kProbePrefab, [](Scene& s) -> GameObject& { return make_probe(s); });
    Scene::registerPrefab(kDronePrefab, [](Scene& s) -> GameObject& { return make_drone(s); });
}

} // namespace hl
