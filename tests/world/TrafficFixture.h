/*
 * Builds a small, repeatable traffic scene and lets tests drive it frame by frame. The constructor
 * registers the vehicle templates, creates the properties, level, camera and lanes, and activates
 * the pool last, since the pool refers to the templates by name and to the lanes by object. Tests
 * then move the camera, advance frames and read the vehicles back; each engine frame reaches the
 * physics world through a hook.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "world/LevelManager.h"
#include "world/SkyrendProperties.h"
#include "world/TrafficPooling.h"
#include "world/TrafficVehicle.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::test {

// A camera over four lanes, the physics world, a level manager and a traffic pool of light and
// heavy test vehicles (a 2 x 1.5 x 4 box with a look-ahead child at its nose, an emissive trim on
// each model, an explosion and a hover jet).
struct TrafficFixture {
    static constexpr float kFrame = 1.0f / 60;
    // Lanes lie 4 apart and vehicles are 2 wide, so neighbours in adjacent lanes leave a gap of 2.
    static constexpr float kLaneX[4] = {-6, -2, 2, 6};

    Scene scene;
    Engine engine{scene};
    std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>(scene);
    GameObject* camera = nullptr;
    LevelManager* level = nullptr;
    TrafficPooling* pool = nullptr;
    int destroyedHeard = 0;

    // With placesTraffic off, tests place vehicles themselves; the fixed seed makes random choices
    // repeat from run to run.
    explicit TrafficFixture(int lights = 6, int heavies = 4, bool placesTraffic = true, uint32_t seed = 7) {
        Time::reset();
        Random::seed(seed);
        // The hook holds a pointer to this fixture, which therefore has to stay where it was
        // built.
        engine.hooks.physicsStep = [this](float dt) { physics->step(dt); };
        registerTemplate("LTV Test", 60);
        registerTemplate("HTV Test", 100);
        scene.createObject("Skyrend Properties").addComponent<SkyrendProperties>();
        level = &scene.createObject("Level Manager").addComponent<LevelManager>();
        level->time = 1e6f; // a level's clock that never runs out here
        camera = &scene.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        GameObject& lanes = scene.createObject(SkyrendProperties::kLanesName);
        for (int i = 0; i < 4; i++)
            scene.createObject("Lane " + std::to_string(i), &lanes.transform())
                .transform()
                .setPosition({kLaneX[i], 0, 0});
        GameObject& go = scene.createObject("Traffic Pooling");
        // Inactive while being filled in, so the pool starts up with its lanes, vehicle list and
        // listener already set.
        go.setActive(false);
        pool = &go.addComponent<TrafficPooling>();
        pool->placesTraffic = placesTraffic;
        // GetLanes returns the lanes sorted by x, so their indices here match kLaneX.
        for (Transform* lane : SkyrendProperties::Instance()->GetLanes()) pool->lanes.emplace_back(&lane->gameObject());
        pool->trafficCars = {{"LTV Test", lights}, {"HTV Test", heavies}};
        pool->vehicleDestroyed.connect([this](TrafficVehicle&) { destroyedHeard++; });
        go.setActive(true);
    }
    // Members are destroyed in reverse order, which would take the physics world first; clearing
    // here removes bodies and colliders while it still exists.
    ~TrafficFixture() { scene.clear(); }

    // The factory keeps the name pointer, not a copy of the text, so pass a string literal. It
    // captures nothing of the fixture, so the registration may outlive it.
    static void registerTemplate(const char* name, float health) {
        Scene::registerPrefab(name, [name, health](Scene& s) -> GameObject& {
            GameObject& root = s.createObject(name);
            // Built inactive and far behind the road, so a vehicle stays out of play until it is
            // placed.
            root.setActive(false);
            root.transform().setPosition({0, 0, -5000});
            auto& body = root.addComponent<Rigidbody>();
            // Without gravity or rotation, the height is left to the hover motion and knocks
            // cannot tip the vehicle over.
            body.setUseGravity(false);
            body.setConstraints(RigidbodyConstraints::FreezeRotation);
            root.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
            auto& v = root.addComponent<TrafficVehicle>();
            v.health = v.currentHealth = health;
            v.maximumSpeed = 10;
            v.hoverMotion = 0.05f;
            v.YZeroCrossing = 0.5f;
            GameObject& detector = s.createObject("LaserTrafficDetector", &root.transform());
            // The box reaches 2 ahead of its centre, so the detector sits 0.3 in front of the
            // nose.
            detector.transform().setLocalPosition({0, 0, 2.3f});
            v.LaserTrafficDetector.reset(&detector);
            GameObject& intact = s.createObject("Intact", &root.transform());
            GameObject& damaged = s.createObject("Damaged", &root.transform());
            damaged.setActive(false);
            // Both models' trims are listed, so a repaint also reaches the damaged model while it
            // is hidden.
            for (GameObject* model : {&intact, &damaged}) {
                MeshRenderer& trim = addMeshPart(*model, "Trim", MeshFactory::box(), {0, 0.8f, 0}, {2, 0.1f, 4},
                                                 glm::vec4(1));
                trim.setEmission(glm::vec3(1));
                v._renderers.emplace_back(&trim);
            }
            v.modelIntact.reset(&intact);
            v.modelDamaged.reset(&damaged);
            GameObject& fx = s.createObject("Explosion", &root.transform());
            fx.addComponent<ParticleSystem>(16).playOnAwake = false;
            // Neither active nor playing on awake, so the explosion stays quiet until the vehicle
            // sets it off.
            fx.setActive(false);
            v.ExplosionParticle.reset(&fx);
            GameObject& jet = s.createObject("HoverJet", &root.transform());
            v.HoverParticles.emplace_back(&jet);
            return root;
        });
    }

    // A snapshot of plain pointers; the objects still belong to the scene.
    std::vector<TrafficVehicle*> vehicles() const {
        std::vector<TrafficVehicle*> out;
        for (auto& v : pool->_trafficVehicles) out.push_back(v.get());
        return out;
    }
    float cameraZ() const { return camera->transform().position().z; }
    void moveCamera(float z) { camera->transform().setPosition({0, 4, z}); }
    void frame() { engine.frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    // Adding a half rounds to the nearest frame: 0.6 s gives 36 frames even if the division yields
    // 35.99.
    void seconds(float s) { frames(int(s / kFrame + 0.5f)); }
};

} // namespace hl::test
