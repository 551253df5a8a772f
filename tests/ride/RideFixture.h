#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "ride/CameraScript.h"
#include "ride/BikeAbilities.h"
#include "ride/BikePickups.h"
#include "ride/Player.h"
#include "run/RunOwner.h"
#include "tests/support/TestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::test {

// A bike on an empty road with the follow camera, a run on, and its own preference folder. The
// bike and camera ride on their tuning's defaults; stats are authored on the bike (there is no
// data store in this scene). The run's announcements are
// recorded: the results opening is `ended` having fired.
class RideFixture {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr const char* kBikeTemplate = "Test Hover Bike";

    TempDir dir;
    Scene scene;
    Engine engine{scene};
    std::unique_ptr<PhysicsWorld> physics;
    CameraScript* cam = nullptr;
    GameObject* anchor = nullptr;
    Player* bike = nullptr;
    BikeAbilities* powers = nullptr;       // the bike's abilities, beside it
    RunOwner* run = nullptr;               // the scene's run owner, handed to the bike
    std::vector<RunResult> results;        // every `ended` the bike announced
    std::vector<std::string> reviveOffers; // every `reviveOffered`

    RideFixture() {
        Time::reset();
        Input::reset();
        Application::setPlatform(RuntimePlatform::Editor);
        Application::setPersistentDataPath(dir.path());
        Prefs::load(dir.path());
        physics = std::make_unique<PhysicsWorld>(scene);
        engine.hooks.physicsStep = [this](float step) { physics->step(step); };
        registerBikeTemplate();

        run = &scene.createObject("Run").addComponent<RunOwner>();
        run->setPhase(RunPhase::Riding);

        GameObject& bikeGo = scene.createObject("Player");
        bikeGo.setTag("Player");
        bikeGo.setActive(false);
        auto& body = bikeGo.addComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setConstraints(RigidbodyConstraints::FreezeRotation);
        bikeGo.addComponent<BoxCollider>().setSize({1, 0.6f, 2});
        bike = &bikeGo.addComponent<Player>();
        powers = &bikeGo.addComponent<BikeAbilities>();
        powers->bike.reset(bike);
        bikeGo.addComponent<BikePickups>().bike.reset(bike);
        bike->run.reset(run);
        bike->HoverBikes = {kBikeTemplate};
        bike->acceleration = 2;
        bike->brake = 2;
        bike->maximumSpeed = 30;
        bike->turnSpeed = 100;
        bike->turnRange = 40;
        bike->health = 100;
        bike->armorLevel = 3;
        bike->fuel = 100000;
        bike->events.ended.connect([this](const RunResult& r) { results.push_back(r); });
        bike->events.reviveOffered.connect([this](const std::string& reason) { reviveOffers.push_back(reason); });
        bikeGo.setActive(true);
        anchor = &scene.createObject("TPS Cam", &bikeGo.transform());
        anchor->transform().setLocalPosition({0, 0, -6});

        GameObject& camGo = scene.createObject("Main Camera");
        camGo.setTag("MainCamera");
        camGo.setActive(false);
        camGo.transform().setPosition({0, 8, -20});
        camGo.addComponent<Camera>();
        cam = &camGo.addComponent<CameraScript>();
        cam->tpsCam.reset(anchor);
        cam->tuning.defaultTargetY = 4;
        camGo.setActive(true);
        // The camera resets with the run, as the game's scene connects it.
        bike->events.starting.connect([this] { cam->GameplayStarted(); });
        Camera::setScreenSize(1920, 1080);
    }
    ~RideFixture() {
        scene.clear();
        Input::reset();
        Application::setPlatform(RuntimePlatform::Editor);
    }

    // A model with the node names the armor search expects.
    static void registerBikeTemplate() {
        Scene::registerPrefab(kBikeTemplate, [](Scene& s) -> GameObject& {
            GameObject& root = s.createObject("Player Hover Bike Test");
            GameObject& model = s.createObject("Model", &root.transform());
            for (int k = 1; k <= 5; k++) s.createObject("armor_" + std::to_string(k), &model.transform());
            s.createObject("armorStrap", &model.transform());
            return root;
        });
    }

    Player& player() { return *bike; }
    BikeAbilities& abilities() { return *powers; }
    glm::vec3 position() const { return bike->transform().position(); }

    // A run started and, unless told otherwise, its input delay over.
    void startRun(bool skipInputDelay = true) {
        bike->GameplayStarted();
        if (skipInputDelay) steps(int(CameraScript::kStartDelay / kFrame) + 2);
    }
    void step(float dt = kFrame) {
        engine.frame(dt);
        Input::beginFrame();
    }
    void steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; i++) step(dt);
    }
    void seconds(float s) { steps(int(s / kFrame + 0.5f)); }

    static void key(const char* name, bool down) { Input::feedKey(name, down); }
};

} // namespace hl::test
