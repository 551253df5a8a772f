// The five hover bikes, built from the mesh kit: each its own silhouette and accent colour, each
// with five armour plates ("armor_1" to "armor_5") that upgrades reveal one by one.
#include "game/HoverBikeModels.h"

#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace hl {

namespace {

// Splits a 0xRRGGBB value into channels from 0 to 1, with alpha fixed at 1. For 0x00E5FF the
// shifts give 0, 229 and 255, so the result is about (0, 0.9, 1, 1).
glm::vec4 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f,
            1};
}

// The parts kit the five model functions share: one root and three colours, so a shape is written
// once and takes its palette from the bike's id. It holds only a reference to the root, so it must
// not outlive that object. Positions are local to the root, with the nose towards +z and the
// exhausts towards -z.
struct Kit {
    GameObject& root;
    glm::vec4 accent;
    glm::vec4 body;
    glm::vec4 trim;

    MeshRenderer& part(const char* name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size, glm::vec4 color,
                       glm::vec3 euler = glm::vec3(0)) {
        return addMeshPart(root, name, mesh, pos, size, color, euler);
    }
    // A part that glows in the accent colour.
    MeshRenderer& glow(const char* name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size,
                       float strength = 2.2f, glm::vec3 euler = glm::vec3(0)) {
        MeshRenderer& r = part(name, mesh, pos, size, accent, euler);
        // Emission takes only the accent's colour channels, scaled by strength. Values above 1 are
        // normal here.
        r.setEmission(glm::vec3(accent) * strength);
        return r;
    }
    void canopy(glm::vec3 pos, glm::vec3 size) {
        MeshRenderer& c = part("Canopy", MeshFactory::sphere(), pos, size, rgb(0x0A0D18));
        c.setEmission(glm::vec3(accent) * 0.25f);
    }
    // A hover pad: a dark housing over a glowing disc.
    void pad(glm::vec3 pos, float radius) {
        part("Pad", MeshFactory::cylinder(), pos, {radius * 2, 0.16f, radius * 2}, trim);
        // The disc's centre lies 0.09 below the housing's, whose half height is 0.08. The disc
        // therefore pokes out underneath and still overlaps the housing slightly, leaving no gap.
        glow("PadGlow", MeshFactory::cylinder(), pos - glm::vec3(0, 0.09f, 0),
             {radius * 1.7f, 0.03f, radius * 1.7f}, 3.0f);
    }
    void engine(glm::vec3 pos, float radius, float length) {
        // The 90 degree turn about x lays the upright cylinder along z, so length runs front to
        // back.
        part("Engine", MeshFactory::cylinder(), pos, {radius * 2, length, radius * 2}, trim, {90, 0, 0});
        // The exhaust sits 0.01 past the rear end, clear of the housing's end face. With z -1.4
        // and length 0.4 the housing ends at -1.6 and the disc is centred at -1.61.
        glow("Exhaust", MeshFactory::cylinder(), pos - glm::vec3(0, 0, length * 0.5f + 0.01f),
             {radius * 1.6f, 0.04f, radius * 1.6f}, 3.5f, {90, 0, 0});
    }
    // A mirrored pair along the flanks. Callers pass x as half the hull's width plus 0.01, so the
    // strips stand out of the hull instead of sinking into it.
    void strips(float x, float y, float z, float length) {
        glow("Strip", MeshFactory::box(), {x, y, z}, {0.04f, 0.05f, length});
        glow("Strip", MeshFactory::box(), {-x, y, z}, {0.04f, 0.05f, length});
    }
    // Five plates in upgrade order: sides, nose, tail, roof.
    void armour(float halfWidth, float y, float length, float noseZ, float tailZ, float roofY) {
        const glm::vec4 steel = rgb(0x5C7A99);
        struct Plate {
            glm::vec3 pos, size;
        };
        Plate plates[5] = {{{halfWidth + 0.04f, y, 0}, {0.08f, 0.26f, length * 0.55f}},
                           {{-halfWidth - 0.04f, y, 0}, {0.08f, 0.26f, length * 0.55f}},
                           {{0, y + 0.02f, noseZ}, {halfWidth * 1.5f, 0.2f, 0.1f}},
                           {{0, y, tailZ}, {halfWidth * 1.7f, 0.24f, 0.1f}},
                           {{0, roofY, -length * 0.12f}, {halfWidth * 1.1f, 0.06f, length * 0.3f}}};
        for (int i = 0; i < 5; ++i) {
            // Names count from 1 while the array counts from 0. The garage finds the plates by
            // these names and stores them in that order, so renaming or reordering them changes
            // what an upgrade shows.
            std::string name = "armor_" + std::to_string(i + 1);
            MeshRenderer& r =
                addMeshPart(root, name, MeshFactory::bevelledBox(), plates[i].pos, plates[i].size, steel);
            r.setEmission(glm::vec3(accent) * 0.15f);
        }
    }
};

// Sparrow: a slim racer with one tall fin.
void sparrow(Kit& k) {
    k.part("Hull", MeshFactory::bevelledBox(), {0, 0.45f, -0.2f}, {0.8f, 0.36f, 2.2f}, k.body);
    k.part("Nose", MeshFactory::wedge(), {0, 0.42f, 1.35f}, {0.78f, 0.3f, 1.0f}, k.body);
    k.canopy({0, 0.68f, 0.25f}, {0.5f, 0.28f, 0.9f});
    k.part("Fin", MeshFactory::wedge(), {0, 0.86f, -1.05f}, {0.08f, 0.5f, 0.7f}, k.accent);
    k.glow("FinEdge", MeshFactory::box(), {0, 1.1f, -1.25f}, {0.1f, 0.05f, 0.35f});
    k.pad({0, 0.2f, 0.7f}, 0.32f);
    k.pad({0, 0.2f, -0.9f}, 0.36f);
    // The engine reaches from z -1.6 to -1.2 and the hull ends at -1.3, so its front is buried in
    // the hull.
    k.engine({0, 0.45f, -1.4f}, 0.2f, 0.4f);
    k.strips(0.41f, 0.5f, -0.1f, 1.9f);
    k.armour(0.4f, 0.42f, 2.2f, 1.0f, -1.35f, 0.66f);
}

// Kestrel: wide and muscular, two side pods.
void kestrel(Kit& k) {
    k.part("Hull", MeshFactory::bevelledBox(), {0, 0.5f, -0.1f}, {1.0f, 0.44f, 2.3f}, k.body);
    k.part("Nose", MeshFactory::wedge(), {0, 0.46f, 1.4f}, {0.95f, 0.36f, 0.8f}, k.body);
    k.canopy({0, 0.78f, 0.1f}, {0.62f, 0.3f, 0.95f});
    for (float side : {-1.0f, 1.0f}) {
        k.part("Pod", MeshFactory::cylinder(), {side * 0.78f, 0.4f, -0.2f}, {0.42f, 2.0f, 0.42f}, k.trim,
               {90, 0, 0});
        k.glow("PodTip", MeshFactory::sphere(), {side * 0.78f, 0.4f, 0.85f}, {0.3f, 0.3f, 0.3f}, 1.8f);
        // The pod spans z -1.2 to 0.8, so its exhaust goes at -1.21, the same 0.01 clearance that
        // engine() uses.
        k.glow("PodExhaust", MeshFactory::cylinder(), {side * 0.78f, 0.4f, -1.21f}, {0.32f, 0.04f, 0.32f},
               3.5f, {90, 0, 0});
    }
    k.pad({0, 0.22f, 0.6f}, 0.38f);
    k.pad({0, 0.22f, -0.8f}, 0.42f);
    k.part("Spoiler", MeshFactory::box(), {0, 0.95f, -1.15f}, {1.3f, 0.06f, 0.3f}, k.accent);
    k.strips(0.51f, 0.62f, 0, 2.0f);
    k.armour(0.5f, 0.48f, 2.3f, 1.0f, -1.28f, 0.74f);
}

// Viper: a delta with swept wings and twin fins.
void viper(Kit& k) {
    k.part("Hull", MeshFactory::bevelledBox(), {0, 0.45f, -0.2f}, {0.7f, 0.34f, 2.5f}, k.body);
    k.part("Nose", MeshFactory::wedge(), {0, 0.42f, 1.5f}, {0.68f, 0.28f, 1.0f}, k.body);
    // One wedge spans both sides and passes through the hull, so the wings need no mirroring.
    k.part("Wings", MeshFactory::wedge(), {0, 0.36f, -0.35f}, {2.6f, 0.12f, 1.7f}, k.body);
    k.glow("WingEdge", MeshFactory::box(), {0, 0.36f, -1.2f}, {2.5f, 0.05f, 0.06f});
    k.canopy({0, 0.66f, 0.3f}, {0.46f, 0.26f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        // The roll changes sign with the side, so both fins lean outwards at the top.
        k.part("Fin", MeshFactory::wedge(), {side * 0.55f, 0.7f, -1.0f}, {0.07f, 0.5f, 0.6f}, k.accent,
               {0, 0, side * -12});
        k.pad({side * 0.85f, 0.22f, -0.6f}, 0.26f);
    }
    k.pad({0, 0.2f, 0.8f}, 0.3f);
    k.engine({0, 0.45f, -1.55f}, 0.22f, 0.4f);
    k.strips(0.36f, 0.5f, 0.1f, 2.0f);
    k.armour(0.35f, 0.44f, 2.5f, 1.0f, -1.5f, 0.63f);
}

// Phantom: a long needle with a spike and outriggers.
void phantom(Kit& k) {
    k.part("Hull", MeshFactory::bevelledBox(), {0, 0.45f, -0.3f}, {0.6f, 0.32f, 3.0f}, k.body);
    // Turned about x, the cone points forward from the hull's front at z 1.2 to 2.2, where the
    // glowing tip sits.
    k.part("Spike", MeshFactory::cone(), {0, 0.45f, 1.7f}, {0.34f, 1.0f, 0.34f}, k.body, {90, 0, 0});
    k.glow("SpikeTip", MeshFactory::sphere(), {0, 0.45f, 2.2f}, {0.1f, 0.1f, 0.1f}, 4.0f);
    k.canopy({0, 0.64f, 0.35f}, {0.4f, 0.24f, 1.1f});
    for (float side : {-1.0f, 1.0f}) {
        // The boom runs from x 0.3, the hull's side, to 0.8, inside the outrigger, and so joins
        // the two.
        k.part("Boom", MeshFactory::box(), {side * 0.55f, 0.4f, -0.7f}, {0.5f, 0.06f, 0.18f}, k.trim);
        k.part("Outrigger", MeshFactory::cylinder(), {side * 0.85f, 0.38f, -0.7f}, {0.26f, 1.4f, 0.26f},
               k.trim, {90, 0, 0});
        k.glow("OutriggerGlow", MeshFactory::cylinder(), {side * 0.85f, 0.38f, -1.41f}, {0.2f, 0.04f, 0.2f},
               3.5f, {90, 0, 0});
    }
    k.glow("Halo", MeshFactory::cylinder(), {0, 0.45f, -1.6f}, {0.9f, 0.05f, 0.9f}, 2.0f, {90, 0, 0});
    // Narrower but thicker than the glowing disc, the core covers its middle on both faces. What
    // stays visible is a ring 0.075 wide.
    k.part("HaloCore", MeshFactory::cylinder(), {0, 0.45f, -1.6f}, {0.75f, 0.07f, 0.75f}, k.body, {90, 0, 0});
    k.pad({0, 0.2f, 0.8f}, 0.26f);
    k.pad({0, 0.2f, -0.9f}, 0.3f);
    k.strips(0.31f, 0.5f, -0.2f, 2.6f);
    k.armour(0.3f, 0.44f, 3.0f, 1.25f, -1.82f, 0.62f);
}

// Nova: the heavy interceptor with twin engines and front wings.
void nova(Kit& k) {
    k.part("Hull", MeshFactory::bevelledBox(), {0, 0.55f, -0.1f}, {1.1f, 0.55f, 2.4f}, k.body);
    k.part("Nose", MeshFactory::wedge(), {0, 0.5f, 1.45f}, {1.05f, 0.45f, 0.8f}, k.body);
    k.canopy({0, 0.88f, 0.2f}, {0.66f, 0.32f, 1.0f});
    for (float side : {-1.0f, 1.0f}) {
        k.engine({side * 0.42f, 0.6f, -1.45f}, 0.3f, 0.7f);
        // The mirrored roll lowers the outer end of both wings.
        k.part("FrontWing", MeshFactory::wedge(), {side * 0.8f, 0.42f, 0.9f}, {0.6f, 0.1f, 0.7f}, k.accent,
               {0, 0, side * -8});
        k.pad({side * 0.45f, 0.22f, 0.5f}, 0.3f);
        k.pad({side * 0.45f, 0.22f, -0.8f}, 0.3f);
    }
    k.part("Spoiler", MeshFactory::box(), {0, 1.05f, -1.2f}, {1.4f, 0.07f, 0.36f}, k.trim);
    k.glow("SpoilerEdge", MeshFactory::box(), {0, 1.1f, -1.38f}, {1.4f, 0.04f, 0.04f});
    k.strips(0.56f, 0.7f, 0, 2.1f);
    k.armour(0.55f, 0.55f, 2.4f, 1.1f, -1.33f, 0.86f);
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. An id out of range gets bike 0's accent, matching the fallback in
// makeHoverBikeModel.
const glm::vec4& hoverBikeAccent(int id) {
    static const glm::vec4 accents[kHoverBikeModels] = {rgb(0x00E5FF), rgb(0x7CFF3A), rgb(0xFFB31F),
                                                        rgb(0xFF2E88), rgb(0xF2F4FF)};
    return accents[id < 0 || id >= kHoverBikeModels ? 0 : id];
}

GameObject& makeHoverBikeModel(Scene& scene, int id, Transform* parent) {
    // Both tables are indexed by id. If kHoverBikeModels grows without new entries here, the added
    // bikes get zeroes, which means black, and the switch below builds them as nova.
    static const uint32_t bodies[kHoverBikeModels] = {0x3A4868, 0x3C4A36, 0x5A4630, 0x4A2A58, 0x7E8498};
    static const uint32_t trims[kHoverBikeModels] = {0x232A40, 0x252E22, 0x33281C, 0x2C1A36, 0x3C4256};
    // This must come before the name and the table lookups, which use id unchecked. An id of 7
    // yields a complete bike 0, named "HoverBike0".
    if (id < 0 || id >= kHoverBikeModels) id = 0;
    GameObject& root = scene.createObject("HoverBike" + std::to_string(id), parent);
    Kit kit{root, hoverBikeAccent(id), rgb(bodies[id]), rgb(trims[id])};
    switch (id) {
    case 0:
        sparrow(kit);
        break;
    case 1:
        kestrel(kit);
        break;
    case 2:
        viper(kit);
        break;
    case 3:
        phantom(kit);
        break;
    default:
        nova(kit);
        break;
    }
    return root;
}

void registerHoverBikePrefabs() {
    for (int id = 0; id < kHoverBikeModels; ++id)
        Scene::registerPrefab("HoverBike" + std::to_string(id), [id](Scene& scene) -> GameObject& {
            return makeHoverBikeModel(scene, id, nullptr);
        });
}

} // namespace hl
