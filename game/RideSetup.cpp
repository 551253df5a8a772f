// The player's bike with its effects and sounds, the follow camera, the run's managers, the bike
// model templates for a run, and the "player" dump section.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/ScriptCommands.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameAssembly.h"
#include "game/GarageScene.h"
#include "game/HoverBikeModels.h"
#include "game/MenuWidgets.h"
#include "game/RideTuning.h"
#include "ride/BikeAbilities.h"
#include "ride/BikePickups.h"
#include "ride/ControlButton.h"
#include "ride/VirtualJoystick.h"
#include "ui/UIManager.h"
#include "ride/BulletPooling.h"
#include "ride/CameraScript.h"
#include "ride/HoverAudio.h"
#include "ride/Player.h"
#include "world/EnemySpawnManager.h"
#include "world/LevelManager.h"

#include <string>

namespace hl {

namespace {

std::string ride_model_name(int id) { return "Player Hover Bike " + std::to_string(id); }

// A run's copy of bike `id`: the garage's model under a "Model" node, so the armor search finds
// its plates.
void register_ride_models() {
    for (int id = 0; id < kHoverBikeModels; id++)
        Scene::registerPrefab(ride_model_name(id), [id](Scene& scene) -> GameObject& {
            GameObject& root = scene.createObject(ride_model_name(id));
            GameObject& model = makeHoverBikeModel(scene, id, &root.transform());
            model.setName("Model");
            return root;
        });
}

AudioSource& add_sound(GameObject& bike, const char* name, const AudioClipPtr& clip, bool loop, float volume) {
    GameObject& go = bike.scene().createObject(name, &bike.transform());
    auto& s = go.addComponent<AudioSource>();
    s.setClip(clip);
    s.setLoop(loop);
    s.setVolume(volume);
    return s;
}

ParticleSystem& make_boost_flame(GameObject& bike) {
    GameObject& go = bike.scene().createObject("BoostFlame", &bike.transform());
    go.transform().setLocalPosition({0, 0.45f, -1.7f});
    go.transform().setLocalEulerAngles({0, 180, 0}); // the cone blows backwards
    auto& ps = go.addComponent<ParticleSystem>(200);
    ps.playOnAwake = false;
    ps.emissionRate = 600;
    ps.startColor = {0.45f, 0.7f, 1.5f, 1};
    ps.startSize = 0.34f;
    ps.startSpeed = 14;
    ps.startLifetime = 0.1f;
    ps.shapeAngle = 6;
    ps.shapeRadius = 0.08f;
    // A jet that rides with the bike: at road speed, particles left behind would read as blobs.
    ps.simulationSpace = ParticleSystem::SimulationSpace::Local;
    ps.sizeOverLifetimeEnd = 0.15f;
    return ps;
}

GameObject& make_explosion(Scene& scene) {
    GameObject& go = scene.createObject("Explosion");
    auto& ps = go.addComponent<ParticleSystem>(200);
    ps.playOnAwake = false;
    ps.loop = false;
    ps.duration = 0.3f;
    ps.emissionRate = 400;
    ps.startColor = {1.6f, 0.6f, 0.15f, 1};
    ps.startSize = 0.9f;
    ps.startSpeed = 8;
    ps.startLifetime = 0.8f;
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.sizeOverLifetimeEnd = 2.5f;
    go.setActive(false);
    return go;
}

// A dark oval on the road under the bike.
GameObject& make_shadow(Scene& scene) {
    GameObject& shadow = scene.createObject("BlobShadow");
    MeshRenderer& r = addMeshPart(shadow, "Oval", MeshFactory::sphere(), glm::vec3(0), {1.25f, 2.7f, 0.02f},
                                  {0.035f, 0.03f, 0.05f, 1});
    (void)r;
    return shadow;
}

void build_bike(Scene& scene, const RideTuning& t) {
    const SynthClips& clips = SynthClips::shared();
    GameObject& bike = scene.createObject("Player");
    bike.setTag("Player");
    bike.setActive(false); // authored before it wakes

    auto& body = bike.addComponent<Rigidbody>();
    body.setMass(t.bike.mass);
    body.setUseGravity(false);
    body.setConstraints(RigidbodyConstraints::FreezeRotation);
    auto& box = bike.addComponent<BoxCollider>();
    box.setSize(t.bike.colliderSize);
    box.setCenter(t.bike.colliderCenter);

    // The engine hum sits on the bike itself: the engine sound takes the source on its object.
    auto& hum = bike.addComponent<AudioSource>();
    hum.setClip(clips.engineHum);
    hum.setLoop(true);
    hum.setVolume(t.engineSound.volume);
    auto& engine = bike.addComponent<HoverAudio>();
    engine.holderType = VehicleType::player;
    engine.tuning = t.engineSound;

    auto& p = bike.addComponent<Player>();
    bike.addComponent<BikeAbilities>().bike.reset(&p);
    bike.addComponent<BikePickups>().bike.reset(&p);
    for (int id = 0; id < kHoverBikeModels; id++) p.HoverBikes.push_back(ride_model_name(id));
    p.tuning = t.bike;
    p.boostPS.reset(&make_boost_flame(bike));
    p.boostAS.reset(&add_sound(bike, "BoostSound", clips.boostWhoosh, true, 0.7f));
    p.lowFuelAS.reset(&add_sound(bike, "LowFuelSound", clips.alarm, true, 0.35f));
    p.ExplosionAS.reset(&add_sound(bike, "ExplosionSound", clips.explosion, false, 1));
    p.RailGuardImpact.reset(&add_sound(bike, "RailGuardImpact", clips.hit, false, 0.8f));
    p.TrafficVehicleImpact.reset(&add_sound(bike, "TrafficVehicleImpact", clips.hit, false, 1));
    p.headStartAS.reset(&add_sound(bike, "HeadStartSound", clips.boostWhoosh, false, 0.8f));
    p.blobShadow.reset(&make_shadow(scene));
    p.ExplosionParticle.reset(&make_explosion(scene));

    // The hover pads light the road under the bike.
    GameObject& padLight = scene.createObject("HoverPadLight", &bike.transform());
    padLight.transform().setLocalPosition({0, -0.05f, 0.2f});
    auto& pad = padLight.addComponent<Light>(Light::Type::Point);
    pad.color = {0.3f, 0.85f, 1.0f};
    pad.intensity = 2.2f;
    pad.range = 4.5f;

    // A soft light over the tail so the bike reads bright against the dark road.
    GameObject& keyLight = scene.createObject("BikeKeyLight", &bike.transform());
    keyLight.transform().setLocalPosition({0, 2.6f, -2.2f});
    auto& key = keyLight.addComponent<Light>(Light::Type::Point);
    key.color = {0.85f, 0.9f, 1.0f};
    key.intensity = 1.1f;
    key.range = 5;

    // The follow anchor behind the bike: the camera takes its z.
    GameObject& anchor = scene.createObject("TPS Cam", &bike.transform());
    anchor.transform().setLocalPosition({0, 0, -t.camera.followDistance});
    bike.setActive(true);

    // The camera: the garage's if it made one already, else ours at the garage pose.
    Camera* cam = &Camera::findOrCreate(scene);
    cam->fieldOfView = CameraScript::kMenuFieldOfView;
    cam->farClipPlane = t.camera.farClipPlane;
    if (!cam->getComponent<AudioListener>()) cam->gameObject().addComponent<AudioListener>();
    placeAtGarageCameraPose(cam->transform());
    auto& follow = cam->gameObject().addComponent<CameraScript>();
    follow.setTuning(t.camera);
    follow.tpsCam.reset(&anchor);
}

// The managers a run start resets; their full behaviour comes with levels, enemies and guns.
void build_run_managers(Scene& scene) {
    if (!scene.findObjectOfType<LevelManager>(true)) scene.createObject("Level Manager").addComponent<LevelManager>();
    if (!scene.findObjectOfType<EnemySpawnManager>(true)) scene.createObject("Enemy Spawn Manager").addComponent<EnemySpawnManager>();
    GameObject& pools = scene.createObject("Player Bullet Pools");
    pools.addComponent<BulletPooling>().holder = 0;
    pools.addComponent<BulletImpactPooling>().holder = 0;
}

void add_player_dump() {
    DumpRegistry::add("player", [](Json& s) {
        Scene* scene = Scene::active();
        Player* p = scene ? scene->findObjectOfType<Player>() : nullptr;
        if (!p) return;
        glm::vec3 pos = p->transform().position();
        glm::vec3 e = p->transform().eulerAngles();
        s["position"] = {pos.x, pos.y, pos.z};
        s["eulerAngles"] = {e.x, e.y, e.z};
        s["currentSpeed"] = p->currentSpeed;
        s["minimumSpeed"] = p->tuning.minimumSpeed;
        s["maximumSpeed"] = p->maximumSpeed;
        s["boost"] = p->tuning.boost;
        s["currentFuel"] = p->currentFuel;
        s["fuel"] = p->fuel;
        s["currentHealth"] = p->currentHealth;
        s["currentArmorHealth"] = p->currentArmorHealth;
        s["currentBoostTime"] = p->currentBoostTime;
        s["isBoosting"] = p->isBoosting;
        s["isBraking"] = p->isBraking;
        s["turnDirection"] = p->turnDirection;
        s["immobilized"] = p->immobilized;
        s["gameOverReason"] = p->gameOverReason;
        const RunCounters counted = p->counted();
        s["distanceTravelled"] = counted.distanceTravelled;
        s["topSpeedMaintained"] = counted.topSpeedMaintained;
        s["timePlayed"] = counted.timePlayed;
    });
}

// A control held with a thumb: a glass pad with an icon and a label, big enough for a phone.
ui::Image& hold_control(Scene& scene, const char* name, Transform& parent, const menu::Place& place,
                        const char* icon, const char* label, const glm::vec4& edge, ControlButton::Handler press,
                        ControlButton::Handler release) {
    ui::Image& pad = menu::glassPanel(scene, name, parent, place, edge);
    pad.raycastTarget = true;
    menu::image(scene, "Icon", pad.transform(), {{0.5f, 0.5f}, {0, 22}, {110, 110}}, icon, menu::look::white);
    menu::text(scene, "Label", pad.transform(), {{0.5f, 0}, {0, 14}, {200, 44}}, label, 32, true, menu::look::soft);
    auto& control = pad.gameObject().addComponent<ControlButton>();
    control.press = press;
    control.release = release;
    return pad;
}

// The run's on-screen controls in the HUD's side clusters: brake on the left, boost and the gun's
// aim stick on the right. Touches on them never steer.
void build_controls(Scene& scene) {
    UIManager* ui = scene.findObjectOfType<UIManager>(true);
    const int hud = int(GameScreen::Gameplay);
    if (!ui || int(ui->screens.size()) <= hud || !ui->screens[size_t(hud)]) {
        Log::warning("ride: no HUD panel; the on-screen controls are left out");
        return;
    }
    Transform& panel = ui->screens[size_t(hud)]->transform();
    Transform& left = panel.childCount() > 0 ? *panel.child(0) : panel;
    Transform& right = panel.childCount() > 1 ? *panel.child(1) : panel;
    hold_control(scene, "buttonBrake", left, {{0, 0}, {64, 64}, {230, 230}}, "arrowDown", "BRAKE", menu::look::cyan,
                 &Player::OnBrakeDown, &Player::OnBrakeUp);
    hold_control(scene, "buttonBoost", right, {{1, 0}, {-64, 64}, {230, 230}}, "boost", "BOOST",
                 menu::look::magenta, &Player::OnBoostDown, &Player::OnBoostUp);

    // The aim stick: a ring the thumb drags a knob around in.
    ui::Image& bg = menu::image(scene, "GunStick", right, {{1, 0}, {-330, 64}, {260, 260}}, "circle",
                                menu::look::glass);
    bg.raycastTarget = true;
    bg.gameObject().setTag(VirtualJoystick::kTag);
    // Pointer positions are read about the ring's centre.
    bg.rectTransform()->pivot = {0.5f, 0.5f};
    bg.rectTransform()->anchoredPosition = {-330 - 130, 64 + 130};
    menu::image(scene, "Ring", bg.transform(), {{0.5f, 0.5f}, {0, 0}, {260, 260}}, "ring", menu::look::cyan);
    ui::Image& knob = menu::image(scene, "Knob", bg.transform(), {{0.5f, 0.5f}, {0, 0}, {104, 104}}, "circle",
                                  menu::look::cyan);
    auto& stick = bg.gameObject().addComponent<VirtualJoystick>();
    stick.ImgBg.reset(&bg);
    stick.ImgJoystick.reset(&knob);
}

// `fuel UNITS`: sets the tank of the bike in a run, for scripted checks of the run's end.
void add_fuel_command() {
    ScriptCommands::add("fuel", {"fuel UNITS",
                                 [](const std::vector<std::string>& a) {
                                     float v;
                                     return a.size() == 1 && parseFloatArg(a[0], v) ? std::string()
                                                                                     : std::string("wants one number");
                                 },
                                 [](const std::vector<std::string>& a) {
                                     Scene* scene = Scene::active();
                                     Player* p = scene ? scene->findObjectOfType<Player>() : nullptr;
                                     if (!p) return std::string("no bike in the scene");
                                     float v = 0;
                                     parseFloatArg(a[0], v);
                                     p->currentFuel = v;
                                     return std::string();
                                 }});
}

} // namespace

void buildRide(Scene& scene) {
    const RideTuning t = loadRideTuning(tuningDir() / "ride.json");
    register_ride_models();
    build_run_managers(scene);
    build_bike(scene, t);
    build_controls(scene);
    add_player_dump();
}

void addFuelCommand() { add_fuel_command(); }

} // namespace hl
