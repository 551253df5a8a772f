// The traffic's vehicle templates: mid-tone hulls built from the mesh kit, unlit apart from their
// tail lights, with an emissive trim that the colour cycle repaints. Each kind is a table of parts.
#include "game/TrafficModels.h"
#include "game/WorldSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/EffectModels.h"
#include "ride/HoverAudio.h"
#include "world/TrafficVehicle.h"

#include <string_view>
#include <vector>

namespace hl {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x5A5F7A gives 90, 95 and 122 over
// 255, or about 0.35, 0.37 and 0.48.
glm::vec4 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, 1};
}
const glm::vec4 kGlass = rgb(0x161A2A);
const glm::vec4 kUnderside = rgb(0x24222E);
const glm::vec4 kCharred = rgb(0x1B1719);
const glm::vec3 kTailRed{3.2f, 0.08f, 0.18f};
const glm::vec3 kHoverJet{0.25f, 0.55f, 1.1f};
constexpr float kTemplateZ = -6000; // where the templates and fresh copies wait

// The role picks a part's colour in build_model and what happens to it in the wreck. Body has no
// case of its own there and keeps the hull colour.
enum class Role { Body, Trim, Glass, Tail, Under };
enum class Shape { Box, Bevel, Wedge, Sphere, Cylinder };

// Position and size are in the model's space, measured from the pivot; the angles are in degrees
// and may be left off a row.
struct Part {
    Role role;
    Shape shape;
    glm::vec3 pos, size, euler{0};
};

// A name must start with a four-character class prefix such as "LTV ", because kind_named cuts off
// exactly that many to get the bare name.
struct Kind {
    std::string_view name;
    glm::vec4 hull;          // mid-tone body colour
    glm::vec3 collider;      // size; centred above the pivot
    std::vector<Part> parts; // the hull's pivot sits on its hover pads, nose towards +z
};

// Box is the default, so a Shape added without a case here shows up as a plain box.
MeshHandle mesh_of(Shape s) {
    switch (s) {
    case Shape::Bevel: return MeshFactory::bevelledBox();
    case Shape::Wedge: return MeshFactory::wedge();
    case Shape::Sphere: return MeshFactory::sphere();
    case Shape::Cylinder: return MeshFactory::cylinder();
    default: return MeshFactory::box();
    }
}

// Five silhouettes: a round little runabout, a long low sedan with fins, a tall courier van, a
// hauler with a ribbed trailer and a tanker with a lying tank. No collider is narrower than 1.9:
// with the lanes 3 apart, the bike's box finds no line between two lanes' traffic.
const std::vector<Kind>& kinds() {
    using R = Role;
    using S = Shape;
    // Built on the first call and kept, so references handed out by kind_named stay valid. A
    // cylinder's length is its y size, and a 90 degree turn about x lays it along z: the tank, 5.6
    // long around z -1, ends at -3.8 and 1.8, where the two spheres cap it. Part order matters
    // too, since the wreck's damage is worked out from it.
    static const std::vector<Kind> k = {
        {"LTV Runabout", rgb(0x5A5F7A), {1.9f, 1.2f, 3.6f},
         {{R::Body, S::Bevel, {0, 0.35f, -0.1f}, {1.7f, 0.6f, 3.2f}},
          {R::Body, S::Sphere, {0, 0.38f, 1.35f}, {1.6f, 0.52f, 1.3f}},
          {R::Glass, S::Sphere, {0, 0.78f, -0.15f}, {1.25f, 0.7f, 1.9f}},
          {R::Under, S::Box, {0, 0.06f, 0}, {1.3f, 0.12f, 2.8f}},
          {R::Trim, S::Box, {0.86f, 0.42f, -0.1f}, {0.05f, 0.08f, 2.9f}},
          {R::Trim, S::Box, {-0.86f, 0.42f, -0.1f}, {0.05f, 0.08f, 2.9f}},
          {R::Trim, S::Box, {0, 0.62f, 1.62f}, {1.1f, 0.06f, 0.06f}},
          {R::Tail, S::Box, {0.5f, 0.45f, -1.72f}, {0.42f, 0.12f, 0.05f}},
          {R::Tail, S::Box, {-0.5f, 0.45f, -1.72f}, {0.42f, 0.12f, 0.05f}}}},
        {"LTV Sedan", rgb(0x6B6478), {1.9f, 1.1f, 4.4f},
         {{R::Body, S::Bevel, {0, 0.3f, -0.3f}, {1.9f, 0.5f, 3.8f}},
          {R::Body, S::Wedge, {0, 0.3f, 1.85f}, {1.9f, 0.5f, 0.7f}},
          {R::Glass, S::Bevel, {0, 0.74f, -0.45f}, {1.5f, 0.42f, 2.0f}},
          {R::Glass, S::Wedge, {0, 0.74f, 0.85f}, {1.5f, 0.42f, 0.6f}},
          {R::Body, S::Box, {0.85f, 0.78f, -1.85f}, {0.08f, 0.5f, 0.8f}, {-18, 0, 0}},
          {R::Body, S::Box, {-0.85f, 0.78f, -1.85f}, {0.08f, 0.5f, 0.8f}, {-18, 0, 0}},
          {R::Under, S::Box, {0, 0.05f, 0}, {1.5f, 0.1f, 3.8f}},
          {R::Trim, S::Box, {0.96f, 0.36f, 0}, {0.05f, 0.06f, 4.0f}},
          {R::Trim, S::Box, {-0.96f, 0.36f, 0}, {0.05f, 0.06f, 4.0f}},
          {R::Trim, S::Box, {0, 0.96f, -0.45f}, {1.3f, 0.04f, 0.06f}},
          {R::Tail, S::Box, {0, 0.45f, -2.22f}, {1.6f, 0.1f, 0.05f}}}},
        {"LTV Courier", rgb(0x707A80), {1.9f, 1.6f, 3.8f},
         {{R::Body, S::Bevel, {0, 0.85f, -0.2f}, {1.9f, 1.5f, 3.4f}},
          {R::Body, S::Bevel, {0, 0.5f, 1.55f}, {1.85f, 0.8f, 0.7f}},
          {R::Glass, S::Box, {0, 1.12f, 1.49f}, {1.6f, 0.5f, 0.05f}, {-25, 0, 0}},
          {R::Under, S::Box, {0, 0.06f, 0}, {1.5f, 0.12f, 3.4f}},
          {R::Trim, S::Box, {0, 1.63f, 0.6f}, {1.4f, 0.12f, 0.3f}},
          {R::Trim, S::Box, {0.96f, 0.55f, -0.2f}, {0.05f, 0.08f, 3.2f}},
          {R::Trim, S::Box, {-0.96f, 0.55f, -0.2f}, {0.05f, 0.08f, 3.2f}},
          {R::Tail, S::Box, {0.8f, 0.95f, -1.91f}, {0.15f, 0.55f, 0.05f}},
          {R::Tail, S::Box, {-0.8f, 0.95f, -1.91f}, {0.15f, 0.55f, 0.05f}}}},
        {"HTV Hauler", rgb(0x555B6C), {2.4f, 2.4f, 9.0f},
         {{R::Body, S::Bevel, {0, 0.95f, 3.4f}, {2.3f, 1.6f, 2.2f}},
          {R::Glass, S::Box, {0, 1.35f, 4.51f}, {2.0f, 0.6f, 0.05f}},
          {R::Body, S::Box, {0, 1.3f, -1.1f}, {2.4f, 2.2f, 6.4f}},
          {R::Under, S::Box, {0, 1.3f, -3.5f}, {2.46f, 2.26f, 0.14f}},
          {R::Under, S::Box, {0, 1.3f, -1.1f}, {2.46f, 2.26f, 0.14f}},
          {R::Under, S::Box, {0, 1.3f, 1.3f}, {2.46f, 2.26f, 0.14f}},
          {R::Under, S::Box, {0, 0.12f, 0}, {1.8f, 0.24f, 8.6f}},
          {R::Trim, S::Box, {1.22f, 2.38f, -1.1f}, {0.06f, 0.08f, 6.2f}},
          {R::Trim, S::Box, {-1.22f, 2.38f, -1.1f}, {0.06f, 0.08f, 6.2f}},
          {R::Trim, S::Box, {0, 1.8f, 4.2f}, {2.0f, 0.1f, 0.12f}},
          {R::Tail, S::Box, {0.8f, 0.55f, -4.31f}, {0.5f, 0.15f, 0.05f}},
          {R::Tail, S::Box, {-0.8f, 0.55f, -4.31f}, {0.5f, 0.15f, 0.05f}},
          {R::Tail, S::Box, {0, 2.3f, -4.31f}, {2.0f, 0.06f, 0.05f}}}},
        {"HTV Tanker", rgb(0x7A746C), {2.2f, 2.3f, 8.6f},
         {{R::Body, S::Bevel, {0, 0.9f, 3.2f}, {2.2f, 1.5f, 2.0f}},
          {R::Glass, S::Box, {0, 1.28f, 4.21f}, {1.9f, 0.55f, 0.05f}},
          {R::Body, S::Cylinder, {0, 1.25f, -1.0f}, {2.0f, 5.6f, 2.0f}, {90, 0, 0}},
          {R::Body, S::Sphere, {0, 1.25f, -3.8f}, {2.0f, 2.0f, 0.9f}},
          {R::Body, S::Sphere, {0, 1.25f, 1.8f}, {2.0f, 2.0f, 0.9f}},
          {R::Under, S::Cylinder, {0, 1.25f, -3.0f}, {2.08f, 0.18f, 2.08f}, {90, 0, 0}},
          {R::Under, S::Cylinder, {0, 1.25f, -1.0f}, {2.08f, 0.18f, 2.08f}, {90, 0, 0}},
          {R::Under, S::Cylinder, {0, 1.25f, 1.0f}, {2.08f, 0.18f, 2.08f}, {90, 0, 0}},
          {R::Under, S::Box, {0, 2.28f, -1.0f}, {0.5f, 0.08f, 5.0f}},
          {R::Under, S::Box, {0, 0.2f, -0.2f}, {1.6f, 0.3f, 8.2f}},
          {R::Trim, S::Box, {1.02f, 1.25f, -1.0f}, {0.05f, 0.08f, 5.4f}},
          {R::Trim, S::Box, {-1.02f, 1.25f, -1.0f}, {0.05f, 0.08f, 5.4f}},
          {R::Trim, S::Box, {0, 1.7f, 4.0f}, {1.9f, 0.1f, 0.12f}},
          {R::Tail, S::Box, {0.7f, 0.5f, -4.31f}, {0.45f, 0.14f, 0.05f}},
          {R::Tail, S::Box, {-0.7f, 0.5f, -4.31f}, {0.45f, 0.14f, 0.05f}}}},
    };
    return k;
}

// An exact name wins. Otherwise the first kind whose bare name occurs in the given one is taken,
// so "HTV Tanker Long" gets the Tanker. A name that matches nothing gets the first row, the
// Runabout, so there is a model for any tuning entry.
const Kind& kind_named(std::string_view name) {
    for (const Kind& k : kinds())
        if (k.name == name) return k;
    for (const Kind& k : kinds())
        if (name.find(k.name.substr(4)) != std::string_view::npos) return k;
    return kinds().front();
}

// One model of a kind. The wreck is the same silhouette charred, its parts knocked askew and half
// its trim broken off; its trim still takes the paint and blinks.
GameObject& build_model(GameObject& root, const Kind& k, bool wrecked, TrafficVehicle& v) {
    GameObject& model = root.scene().createObject(wrecked ? "Damaged" : "Intact", &root.transform());
    int trim = 0, n = 0;
    for (const Part& p : k.parts) {
        // Counted before the skip below, so a part's tilt depends on its row in the table and not
        // on how many parts were dropped.
        n++;
        // The trim counter moves only for a wreck's trim, and every second piece is dropped. The
        // Runabout loses its left strip and keeps the right one and the nose bar.
        if (wrecked && p.role == Role::Trim && trim++ % 2 == 1) continue;
        glm::vec3 pos = p.pos, euler = p.euler;
        if (wrecked) {
            // The damage follows the part number instead of chance, so all wrecks of a kind look
            // alike. Part 5 sinks by 0.16 and turns by -6, 4 and -2 degrees.
            pos.y -= 0.08f * float(n % 3);
            euler += glm::vec3(float(n % 5) * 3 - 6, float(n % 3) * 4 - 4, float(n % 4) * 4 - 6);
        }
        glm::vec4 color = k.hull;
        switch (p.role) {
        case Role::Glass: color = kGlass; break;
        case Role::Under: color = kUnderside; break;
        case Role::Tail: color = glm::vec4(kTailRed * 0.3f, 1); break;
        // White, so the base colour adds no tint of its own to the trim.
        case Role::Trim: color = glm::vec4(1); break;
        default: break;
        }
        // Comes after the switch to override it: hull and underside parts alike end up three
        // quarters charred and one quarter hull colour. The Runabout's red goes from 90 to about
        // 43 of 255.
        if (wrecked && (p.role == Role::Body || p.role == Role::Under)) color = glm::mix(kCharred, k.hull, 0.25f);
        MeshRenderer& r = addMeshPart(model, "Part", mesh_of(p.shape), pos, p.size, color, euler);
        if (p.role == Role::Trim) {
            r.setEmission(glm::vec3(1) * v.trimGlow);
            // Both models add their trim to the same list on the vehicle, so a repaint reaches the
            // wreck's strips even while that model is switched off.
            v._renderers.emplace_back(&r);
        }
        // A wreck's tail lights keep their dim base colour but do not glow.
        if (p.role == Role::Tail && !wrecked) r.setEmission(kTailRed);
    }
    if (wrecked) {
        // Smoke rising from the wreck as long as it lies there.
        GameObject& smoke = root.scene().createObject("Smoke", &model.transform());
        // Four fifths up the collider: 1.92 on the Hauler, which is 2.4 tall. As a child of the
        // damaged model, the smoke is switched on and off with it.
        smoke.transform().setLocalPosition({0, k.collider.y * 0.8f, 0});
        // The turn of -90 degrees about x points the local z axis straight up, so the cone opens
        // upwards.
        smoke.transform().setLocalEulerAngles({-90, 0, 0});
        auto& ps = smoke.addComponent<ParticleSystem>(60);
        ps.blend = ParticleSystem::Blend::Alpha;
        ps.emissionRate = 18;
        ps.startColor = {0.16f, 0.14f, 0.17f, 0.75f};
        ps.startSize = 0.9f;
        ps.startSpeed = 2.2f;
        ps.startLifetime = 2.5f;
        ps.shapeAngle = 15;
        ps.shapeRadius = 0.5f;
        ps.sizeOverLifetimeEnd = 3.0f;
    }
    return model;
}

GameObject& make_explosion(GameObject& root, const Kind& k) {
    // Length decides the size, not the name: the Hauler at 9.0 and the Tanker at 8.6 get the 1.4
    // blast, while the cars, at most 4.4 long, get 1.0.
    GameObject& go = buildExplosion(root, "Explosion", k.collider.z > 6 ? 1.4f : 1.0f);
    go.transform().setLocalPosition({0, k.collider.y * 0.5f, 0});
    return go;
}

} // namespace

// Returns the vehicle switched off, at the waiting place; the caller has to position it and switch
// it on. The tuning's name may be a variant of a kind, so the object carries that name while shape
// and collider come from the matching row.
GameObject& makeTrafficVehicle(Scene& scene, const TrafficKindTuning& tuning, const EngineSoundTuning& sound) {
    const Kind& k = kind_named(tuning.name);
    GameObject& root = scene.createObject(tuning.name);
    // Off before any component is added, so nothing wakes until the fields and child references
    // below are filled in.
    root.setActive(false);
    root.transform().setPosition({0, tuning.YZeroCrossing, kTemplateZ});

    auto& body = root.addComponent<Rigidbody>();
    body.setUseGravity(false);
    // With rotation frozen a collision can push the vehicle but not tip or spin it, and with
    // gravity off nothing pulls it down from its hover height.
    body.setConstraints(RigidbodyConstraints::FreezeRotation);
    // Mass grows with the footprint: 3.42 for the Runabout (1.9 by 3.6) and 10.8 for the Hauler
    // (2.4 by 9.0).
    body.setMass(k.collider.x * k.collider.z * 0.5f);
    auto& box = root.addComponent<BoxCollider>();
    box.setSize(k.collider);
    // Raised by half its height so the box stands on the pivot, with its bottom at the hover pads
    // instead of below the road.
    box.setCenter({0, k.collider.y / 2, 0});

    auto& v = root.addComponent<TrafficVehicle>();
    // Both are set, so the vehicle starts at full health.
    v.health = v.currentHealth = tuning.health;
    v.maximumSpeed = tuning.maximumSpeed;
    v.hoverMotion = tuning.hoverMotion;
    v.YZeroCrossing = tuning.YZeroCrossing;
    v.changeColor = tuning.changeColor;

    // The ray leaves from just past the nose, at the height of the bike's hull.
    GameObject& detector = scene.createObject("LaserTrafficDetector", &root.transform());
    // The gap of 0.2 starts the ray outside the vehicle's own box: on the Hauler the box ends at
    // 4.5 and the ray leaves from 4.7.
    detector.transform().setLocalPosition({0, 0.45f, k.collider.z / 2 + 0.2f});
    v.LaserTrafficDetector.reset(&detector);

    v.modelIntact.reset(&build_model(root, k, false, v));
    GameObject& damaged = build_model(root, k, true, v);
    // Both models exist from the start and only the intact one shows, so wrecking a vehicle needs
    // a switch and no building.
    damaged.setActive(false);
    v.modelDamaged.reset(&damaged);

    // Hover jets under the hull and a light pool of the tail lights on the road behind it.
    for (float side : {-1.0f, 1.0f}) {
        // One jet on each side at 0.3 of the width, which is 0.57 from the middle on the Runabout,
        // stretched over 0.6 of the length.
        MeshRenderer& jet = addMeshPart(root, "HoverJet", MeshFactory::sphere(), {side * k.collider.x * 0.3f, 0.02f, 0},
                                        {0.5f, 0.05f, k.collider.z * 0.6f}, glm::vec4(kHoverJet * 0.3f, 1));
        jet.setEmission(kHoverJet);
        v.HoverParticles.emplace_back(&jet.gameObject());
    }
    // A sphere flattened to 0.01 along its z axis and turned by 270 degrees about x, so the thin
    // side faces up and it lies on the road as a disc. The 1.4 is therefore its length along the
    // road. Its centre is 0.8 behind the tail: -5.3 on the Hauler.
    MeshRenderer& pool = addMeshPart(root, "TailLightPool", MeshFactory::sphere(), {0, 0, -k.collider.z / 2 - 0.8f},
                                     {k.collider.x * 0.8f, 1.4f, 0.01f}, glm::vec4(0.09f, 0.03f, 0.05f, 1), {270, 0, 0});
    pool.setEmission(kTailRed * 0.035f);
    v.blobLights.emplace_back(&pool.gameObject());
    // Laid flat in the same way, so the vehicle's length goes into the y size: 9.45 for the
    // Hauler's 9.0. Being a little larger than the collider, it shows as a dark rim around the
    // hull.
    MeshRenderer& shadow = addMeshPart(root, "BlobShadow", MeshFactory::sphere(), glm::vec3(0),
                                       {k.collider.x * 1.1f, k.collider.z * 1.05f, 0.02f}, {0.03f, 0.025f, 0.045f, 1},
                                       {270, 0, 0});
    v.blobShadow.reset(&shadow.gameObject());

    v.ExplosionParticle.reset(&make_explosion(root, k));
    const SynthClips& clips = SynthClips::shared();
    // The blast's sound gets a child object of its own, apart from the engine hum on the root, so
    // each source keeps its own clip and volume.
    GameObject& boom = scene.createObject("ExplosionSound", &root.transform());
    auto& boomAS = boom.addComponent<AudioSource>();
    boomAS.setClip(clips.explosion);
    boomAS.setVolume(0.8f);
    placeInWorld(boomAS, 12);
    v.ExplosionAS.reset(&boomAS);

    // The engine hum follows the speed the vehicle steers for.
    auto& hum = root.addComponent<AudioSource>();
    hum.setClip(clips.engineHum);
    hum.setLoop(true);
    hum.setVolume(sound.volume);
    placeInWorld(hum, 6);
    auto& engine = root.addComponent<HoverAudio>();
    engine.holderType = VehicleType::traffic;
    engine.tuning = sound;
    return root;
}

// Each factory keeps its own copy of the kind and the engine sound. It may run long after this
// call, when a reference to `tuning` or to the loop variable would no longer be valid. Kinds are
// registered under their tuning name, which is the name a spawner asks for.
void registerTrafficPrefabs(const TrafficTuning& tuning) {
    for (const TrafficKindTuning& kind : tuning.kinds)
        Scene::registerPrefab(kind.name, [kind, sound = tuning.engineSound](Scene& scene) -> GameObject& {
            return makeTrafficVehicle(scene, kind, sound);
        });
}

} // namespace hl
