// The garage: a turntable on a rooftop pad above the night city, the five display bikes on it and
// the camera's pose over it.
#include "game/GarageScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameAssembly.h"
#include "game/HoverBikeModels.h"
#include "progression/Garage.h"
#include "ride/CameraScript.h"
#include "world/ParkedVehicle.h"

#include <cmath>
#include <random>
#include <string>

namespace hl {

namespace {

constexpr float kDiskTop = 0.3f;
constexpr float kHoverHeight = 0.28f;
const glm::vec3 kCameraOffset{3.1f, 1.75f, 3.9f}; // from the disk centre
const glm::vec3 kLookOffset{-0.25f, 0.62f, 0};

glm::vec4 rgb(uint32_t hex) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f,
            1};
}

MeshRenderer& glowPart(GameObject& parent, const char* name, MeshHandle mesh, glm::vec3 pos, glm::vec3 size,
                       glm::vec4 color, float strength, glm::vec3 euler = glm::vec3(0)) {
    MeshRenderer& r = addMeshPart(parent, name, mesh, pos, size, color, euler);
    r.setEmission(glm::vec3(color) * strength);
    return r;
}

void addPointLight(Scene& scene, Transform& parent, const char* name, glm::vec3 pos, glm::vec3 color,
                   float intensity, float range) {
    GameObject& go = scene.createObject(name, &parent);
    go.transform().setLocalPosition(pos);
    Light& l = go.addComponent<Light>(Light::Type::Point);
    l.color = color;
    l.intensity = intensity;
    l.range = range;
}

// The pad the turntable stands on: dark asphalt, neon edges, a frame of light behind the bike.
void buildPad(Scene& scene, GameObject& garage) {
    const glm::vec4 asphalt = rgb(0x14121C);
    const glm::vec4 cyan = rgb(0x00E5FF);
    const glm::vec4 magenta = rgb(0xFF2E88);
    addMeshPart(garage, "Floor", MeshFactory::box(), {0, -0.25f, -2}, {30, 0.5f, 26}, asphalt);
    // Lane-like lines running out of the garage towards the road side.
    for (int i = -3; i <= 3; ++i)
        glowPart(garage, "FloorLine", MeshFactory::box(), {float(i) * 3.2f, 0.01f, -2}, {0.06f, 0.02f, 26},
                 cyan, 0.6f);
    glowPart(garage, "PadEdge", MeshFactory::box(), {0, 0.02f, 11}, {30, 0.06f, 0.12f}, magenta, 2.0f);
    // The frame behind the turntable.
    GameObject& frame = scene.createObject("Frame", &garage.transform());
    frame.transform().setLocalPosition({0, 0, -5.5f});
    glowPart(frame, "FrameTop", MeshFactory::box(), {0, 5.2f, 0}, {10.4f, 0.18f, 0.18f}, magenta, 2.4f);
    glowPart(frame, "FrameLeft", MeshFactory::box(), {-5.1f, 2.6f, 0}, {0.18f, 5.2f, 0.18f}, magenta, 2.4f);
    glowPart(frame, "FrameRight", MeshFactory::box(), {5.1f, 2.6f, 0}, {0.18f, 5.2f, 0.18f}, magenta, 2.4f);
    addMeshPart(frame, "FrameBack", MeshFactory::box(), {0, 2.6f, -0.3f}, {10.2f, 5.2f, 0.2f}, rgb(0x1A1030));
    for (int i = 0; i < 6; ++i)
        glowPart(frame, "FrameSlat", MeshFactory::box(), {0, 0.6f + float(i) * 0.8f, -0.18f},
                 {9.6f, 0.04f, 0.04f}, cyan, 0.5f + 0.15f * float(i));
    // Side pillars with light bars.
    for (float side : {-1.0f, 1.0f}) {
        addMeshPart(garage, "Pillar", MeshFactory::box(), {side * 8.5f, 3, -4}, {0.8f, 6, 0.8f},
                    rgb(0x1E1A2C));
        glowPart(garage, "PillarLight", MeshFactory::box(), {side * 8.1f, 3, -4}, {0.06f, 5.4f, 0.3f},
                 side < 0 ? magenta : cyan, 2.2f);
    }
}

// Towers of the city around and below the pad, with strips of lit windows.
void buildCity(Scene& scene, GameObject& garage) {
    GameObject& city = scene.createObject("City", &garage.transform());
    const glm::vec4 tower = rgb(0x0F0C1C);
    const glm::vec4 windows[] = {rgb(0xFFB347), rgb(0x00E5FF), rgb(0xFF2E88), rgb(0xFFE2A8)};
    // Its own generator: the skyline is the same in every run, whatever the game's seed.
    std::mt19937 gen(1207);
    struct {
        std::mt19937& g;
        float range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(g); }
        int range(int a, int b) { return std::uniform_int_distribution<int>(a, b - 1)(g); }
    } rng{gen};
    for (int i = 0; i < 46; ++i) {
        float angle =
            (float(i) / 46.0f) * 3.14159f * 1.25f + 2.2f; // behind and to the sides of the camera's view
        float dist = rng.range(34.0f, 95.0f);
        glm::vec3 base{std::cos(angle) * dist, -30, std::sin(angle) * dist - 10};
        float w = rng.range(5.0f, 11.0f), d = rng.range(5.0f, 11.0f), h = rng.range(34.0f, 78.0f);
        GameObject& t = scene.createObject("Tower", &city.transform());
        t.transform().setLocalPosition(base);
        addMeshPart(t, "Block", MeshFactory::box(), {0, h * 0.5f, 0}, {w, h, d}, tower);
        int strips = rng.range(2, 6);
        glm::vec4 c = windows[rng.range(0, 4)];
        for (int s = 0; s < strips; ++s) {
            float y = rng.range(4.0f, h - 2);
            glowPart(t, "Windows", MeshFactory::box(), {0, y, 0}, {w + 0.05f, 0.35f, d + 0.05f}, c,
                     rng.range(0.4f, 1.1f));
        }
        if (rng.range(0, 3) == 0)
            glowPart(t, "Beacon", MeshFactory::sphere(), {0, h + 0.6f, 0}, {0.9f, 0.9f, 0.9f}, rgb(0xFF3030),
                     3.0f);
    }
}

// The turntable with its glowing rim.
GameObject& buildDisk(Scene& scene, GameObject& garage) {
    GameObject& disk = scene.createObject("Disk", &garage.transform());
    addMeshPart(disk, "Plate", MeshFactory::cylinder(), {0, kDiskTop * 0.5f, 0}, {6.4f, kDiskTop, 6.4f},
                rgb(0x232034));
    glowPart(disk, "Rim", MeshFactory::cylinder(), {0, kDiskTop * 0.45f, 0}, {6.6f, kDiskTop * 0.6f, 6.6f},
             rgb(0x00E5FF), 1.6f);
    addMeshPart(disk, "Inlay", MeshFactory::cylinder(), {0, kDiskTop + 0.005f, 0}, {5.2f, 0.01f, 5.2f},
                rgb(0x1A1828));
    // Spokes make the turning visible.
    for (int i = 0; i < 4; ++i)
        glowPart(disk, "Spoke", MeshFactory::box(), {0, kDiskTop + 0.012f, 0}, {5.0f, 0.01f, 0.06f},
                 rgb(0xFF2E88), 0.9f, {0, float(i) * 45.0f, 0});
    return disk;
}

// One display bike: the model on a parked vehicle, with its shadow and light pool on the disk.
GameObject& buildDisplayBike(Scene& scene, GameObject& disk, int id) {
    GameObject& bike = scene.createObject("GarageHoverBike" + std::to_string(id), &disk.transform());
    bike.setActive(false);
    bike.setTag("ParkedVehicle");
    GameObject& model = makeHoverBikeModel(scene, id, &bike.transform());
    auto& pv = bike.addComponent<ParkedVehicle>();
    pv.HBID = id;
    pv.YZeroCrossing = kGarageDiskPosition.y + kDiskTop + kHoverHeight;
    pv.YShadow = kGarageDiskPosition.y + kDiskTop + 0.015f;
    pv.hoverMotion = 0.06f;
    pv.forwardSpeed = 14;
    for (int k = 1; k <= 5; ++k)
        if (Transform* plate = model.transform().find("armor_" + std::to_string(k)))
            pv.armors.emplace_back(&plate->gameObject());
    // Shadow and light pool: flat discs kept on the disk's surface.
    GameObject& shadow = scene.createObject("BlobShadow", &bike.transform());
    addMeshPart(shadow, "Disc", MeshFactory::cylinder(), {0, 0, 0}, {1.2f, 0.01f, 2.6f}, rgb(0x0C0A14));
    pv.blobShadow.reset(&shadow);
    GameObject& pool = scene.createObject("BlobLight", &bike.transform());
    glowPart(pool, "Pool", MeshFactory::cylinder(), {0, 0, 0}, {2.4f, 0.005f, 4.0f}, hoverBikeAccent(id),
             0.55f);
    pv.blobLights.emplace_back(&pool);
    addPointLight(scene, bike.transform(), "PadLight", {0, -0.2f, 0}, glm::vec3(hoverBikeAccent(id)), 2.5f,
                  5);
    return bike;
}

} // namespace

void placeAtGarageCameraPose(Transform& camera) {
    camera.setPosition(kGarageDiskPosition + kCameraOffset);
    camera.lookAt(kGarageDiskPosition + kLookOffset);
}

void buildGarage(Scene& scene) {
    registerHoverBikePrefabs();
    GameObject& garage = scene.createObject("Garage");
    garage.transform().setPosition(kGarageDiskPosition);
    garage.setActive(false); // authored before it wakes
    buildPad(scene, garage);
    buildCity(scene, garage);
    GameObject& disk = buildDisk(scene, garage);
    auto& g = garage.addComponent<Garage>();
    g.Disk.reset(&disk);
    for (int id = 0; id < kHoverBikeModels; ++id) {
        g.garageHoverBikes.emplace_back(&buildDisplayBike(scene, disk, id));
        g.garageHoverBikeIds.push_back(id);
    }
    addPointLight(scene, garage.transform(), "KeyLight", {2.5f, 6, 4}, {1.0f, 0.92f, 0.85f}, 2.2f, 16);
    addPointLight(scene, garage.transform(), "MagentaFill", {-5, 2.5f, 1}, {1.0f, 0.18f, 0.55f}, 2.0f, 12);
    addPointLight(scene, garage.transform(), "CyanFill", {5, 2, -1}, {0.0f, 0.9f, 1.0f}, 1.8f, 12);
    garage.setActive(true);

    // The camera over the garage: the scene's main camera, made here when the run has not made it.
    bool madeHere = !scene.findObjectOfType<Camera>();
    Camera* cam = &Camera::findOrCreate(scene);
    if (madeHere) cam->fieldOfView = CameraScript::kMenuFieldOfView;
    placeAtGarageCameraPose(cam->transform());
    if (CameraScript* script = scene.findObjectOfType<CameraScript>(true)) {
        script->garagePosition = cam->transform().position();
        script->garageRotation = cam->transform().rotation();
    }
}

} // namespace hl
