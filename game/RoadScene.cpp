// The highway: road segment templates (asphalt, neon lane marks, rails, light posts, arches, a
// skyline of towers), the lanes, the road pool that recycles them, and the "road" dump section.
#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameAssembly.h"
#include "game/RideTuning.h"
#include "world/Layers.h"
#include "world/RoadPooling.h"
#include "world/SkyrendProperties.h"

#include <cmath>
#include <string>

namespace hl {

namespace {
constexpr int kAsphaltLayer = layers::kRoadSurface;

glm::vec4 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, 1};
}
const glm::vec4 kAsphalt = rgb(0x14121C);
const glm::vec4 kDeck = rgb(0x1C1828);
const glm::vec4 kMetal = rgb(0x2A2638);
const glm::vec4 kTower = rgb(0x0E0B1A);
const glm::vec3 kCyan = glm::vec3(rgb(0x00E5FF));
const glm::vec3 kMagenta = glm::vec3(rgb(0xFF2E88));
const glm::vec3 kWarm{1.0f, 0.72f, 0.42f};

// A small fixed sequence per template, so the skyline is the same on every start.
struct Dice {
    uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }
};

// One segment type, its pivot at the start of its asphalt on the road's centre line.
class SegmentBuilder {
public:
    SegmentBuilder(GameObject& root, const RoadTuning& road, float length, uint32_t seed)
        : root_(root), road_(road), L_(length), dice_{seed} {}

    MeshRenderer& part(const std::string& name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size, glm::vec4 color) {
        return addMeshPart(root_, name, mesh, pos, size, color);
    }
    MeshRenderer& glow(const std::string& name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size, glm::vec3 emission) {
        MeshRenderer& r = part(name, mesh, pos, size, glm::vec4(emission * 0.5f, 1));
        r.setEmission(emission);
        return r;
    }

    // The drivable slab comes first: the pool measures its length from it. It also catches a
    // bike that falls.
    void asphalt() {
        const float w = road_.roadWidth;
        MeshRenderer& slab = part("Asphalt", MeshFactory::box(), {0, -0.25f, L_ / 2}, {w, 0.5f, L_}, kAsphalt);
        slab.gameObject().setLayer(kAsphaltLayer);
        slab.gameObject().addComponent<BoxCollider>();
        part("Deck", MeshFactory::box(), {0, -1.4f, L_ / 2}, {w + 1.6f, 1.8f, L_}, kDeck);
        // A pier under the deck every segment; the city is far below.
        part("Pier", MeshFactory::box(), {0, -22, L_ / 2}, {4, 40, 4}, kDeck);
    }

    // Dashed cyan marks between the lanes and solid ones along the edges.
    void laneMarks() {
        const auto& lanes = road_.laneX;
        for (size_t i = 0; i + 1 < lanes.size(); i++) {
            float x = (lanes[i] + lanes[i + 1]) / 2;
            for (float z = 1.5f; z + 3 <= L_; z += 7.5f)
                glow("LaneMark", MeshFactory::box(), {x, 0.01f, z + 1.5f}, {0.16f, 0.02f, 3}, kCyan * 1.5f);
        }
        const float edge = road_.roadWidth / 2 - 0.5f;
        for (float side : {-1.0f, 1.0f})
            glow("EdgeLine", MeshFactory::box(), {side * edge, 0.01f, L_ / 2}, {0.12f, 0.02f, L_}, kCyan * 1.1f);
    }

    // Rails on both edges with hot magenta tops; the bike's contact rules know them by tag.
    void rails() {
        const float x = road_.roadWidth / 2 + 0.15f;
        for (float side : {-1.0f, 1.0f}) {
            MeshRenderer& rail = part("Rail", MeshFactory::box(), {side * x, 0.45f, L_ / 2}, {0.3f, 0.9f, L_}, kMetal);
            rail.gameObject().setTag("RailGuard");
            rail.gameObject().addComponent<BoxCollider>();
            glow("RailTop", MeshFactory::box(), {side * x, 0.93f, L_ / 2}, {0.34f, 0.08f, L_}, kMagenta * 2.5f);
        }
    }

    // A lamp post on each side throwing a warm pool of light onto the lanes.
    void lightPosts(float z) {
        const float x = road_.roadWidth / 2 + 0.6f;
        for (float side : {-1.0f, 1.0f}) {
            part("Post", MeshFactory::cylinder(), {side * x, 3.5f, z}, {0.22f, 7, 0.22f}, kMetal);
            part("PostArm", MeshFactory::box(), {side * (x - 1.4f), 6.95f, z}, {2.8f, 0.16f, 0.22f}, kMetal);
            glow("Lamp", MeshFactory::box(), {side * (x - 2.5f), 6.8f, z}, {0.9f, 0.12f, 0.45f}, kWarm * 3.0f);
            GameObject& pool = root_.scene().createObject("LightPool", &root_.transform());
            pool.transform().setLocalPosition({side * (x - 3.0f), 5.0f, z});
            auto& light = pool.addComponent<Light>(Light::Type::Point);
            light.color = kWarm;
            light.intensity = 3.2f;
            light.range = 15;
        }
    }

    // A gantry over the whole road with a neon band; the landmark of the "arch" segments.
    void arch(float z) {
        const float x = road_.roadWidth / 2 + 1.2f;
        for (float side : {-1.0f, 1.0f}) {
            part("ArchPillar", MeshFactory::box(), {side * x, 4.5f, z}, {0.9f, 9, 0.9f}, kMetal);
            glow("ArchPillarGlow", MeshFactory::box(), {side * (x - 0.46f), 4.5f, z}, {0.06f, 8.6f, 0.2f},
                 kCyan * 2.0f);
        }
        part("ArchBeam", MeshFactory::box(), {0, 9.2f, z}, {2 * x + 0.9f, 0.9f, 0.9f}, kMetal);
        glow("ArchBand", MeshFactory::box(), {0, 8.72f, z - 0.46f}, {2 * x - 0.6f, 0.12f, 0.06f}, kMagenta * 3.0f);
        glow("ArchBandLow", MeshFactory::box(), {0, 9.68f, z - 0.46f}, {2 * x - 0.6f, 0.08f, 0.06f}, kCyan * 2.5f);
        for (float side : {-1.0f, 1.0f}) {
            GameObject& pool = root_.scene().createObject("ArchLight", &root_.transform());
            pool.transform().setLocalPosition({side * 3.0f, 7.5f, z});
            auto& light = pool.addComponent<Light>(Light::Type::Point);
            light.color = glm::mix(kWarm, glm::vec3(1, 0.4f, 0.7f), 0.4f);
            light.intensity = 2.2f;
            light.range = 15;
        }
    }

    // Towers on both sides, their bases deep below the deck, with sparse lit window strips facing
    // the road. All boxes: the renderer draws them as one batch.
    void skyline(int perSide, float nearX, float farX) {
        for (float side : {-1.0f, 1.0f})
            for (int i = 0; i < perSide; i++) {
                float w = dice_.range(6, 12), d = dice_.range(6, std::min(14.0f, L_ / float(perSide)));
                float h = dice_.range(10, 80);
                float x = side * (dice_.range(nearX, farX) + w / 2);
                float z = (float(i) + 0.5f) * L_ / float(perSide) + dice_.range(-2, 2);
                const float base = -90;
                part("Tower", MeshFactory::box(), {x, (h + base) / 2, z}, {w, h - base, d}, kTower);
                // Window strips on the face towards the road.
                float face = x - side * (w / 2 + 0.05f);
                int strips = int(dice_.range(3, 8));
                for (int s = 0; s < strips; s++) {
                    float y = dice_.range(-8, h - 3);
                    glm::vec3 c = dice_.next() < 0.7f ? kWarm * 1.4f : kCyan * 1.2f;
                    glow("Windows", MeshFactory::box(), {face, y, z}, {0.08f, 0.5f, d * dice_.range(0.4f, 0.85f)}, c);
                }
                // A beacon on the tallest roofs.
                if (h > 50) glow("Beacon", MeshFactory::box(), {x, h + 0.6f, z}, {0.5f, 1.2f, 0.5f}, kMagenta * 3.0f);
            }
    }

private:
    GameObject& root_;
    const RoadTuning& road_;
    float L_;
    Dice dice_;
};

GameObject& make_segment(Scene& scene, const RoadTuning& road, int k, const RoadSegmentTuning& t) {
    GameObject& seg = scene.createObject("Road " + t.kind);
    seg.setActive(false);
    SegmentBuilder b(seg, road, t.length, 0x9E3779B9u + uint32_t(k) * 7919u);
    b.asphalt();
    b.laneMarks();
    b.rails();
    if (t.kind == "arch") {
        b.arch(t.length * 0.5f);
        b.skyline(2, 24, 50);
    } else if (t.kind == "towers") {
        b.lightPosts(t.length * 0.5f);
        b.skyline(3, 20, 40);
    } else {
        b.lightPosts(t.length * 0.25f);
        b.lightPosts(t.length * 0.75f);
        b.skyline(2, 26, 60);
    }
    // Template 0 lies where the chain starts; the others wait far behind the garage.
    float z = k == 0 ? road.firstRoadZ : road.firstRoadZ - 3000.0f - 200.0f * float(k);
    seg.transform().setPosition({0, road.surfaceY, z});
    return seg;
}
} // namespace

void buildRoad(Scene& scene) {
    const RoadTuning road = loadRoadTuning(tuningDir() / "road.json");

    // Scene-wide properties: the traffic layer.
    scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();

    // Lanes, one marker per lane at the road surface.
    GameObject& lanes = scene.createObject(SkyrendProperties::kLanesName);
    for (size_t i = 0; i < road.laneX.size(); i++) {
        GameObject& lane = scene.createObject("Lane " + std::to_string(i), &lanes.transform());
        lane.transform().setPosition({road.laneX[i], road.surfaceY, 0});
    }

    // A faint cool moonlight to shape the silhouettes.
    GameObject& moon = scene.createObject("Moonlight");
    moon.transform().setEulerAngles({35, -30, 0});
    auto& light = moon.addComponent<Light>(Light::Type::Directional);
    light.color = {0.45f, 0.40f, 0.75f};
    light.intensity = 0.6f;

    // The segment types and the pool that recycles their copies.
    GameObject& poolGo = scene.createObject("Road Pooling");
    poolGo.setActive(false);
    auto& pool = poolGo.addComponent<RoadPooling>();
    pool.tuning = road.pool;
    pool.asphaltLayer = 1u << kAsphaltLayer;
    for (size_t k = 0; k < road.segments.size(); k++)
        pool.roadObjects.push_back({&make_segment(scene, road, int(k), road.segments[k])});
    poolGo.setActive(true);

    // The dump's "road": where the live chain lies.
    DumpRegistry::add("road", [](Json& s) {
        RoadPooling* p = RoadPooling::MaybeInstance();
        if (!p) return;
        glm::vec2 r = p->zRange();
        s["zRange"] = {r.x, r.y};
    });
}

} // namespace hl
