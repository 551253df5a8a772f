/*
 * Recycles a fixed set of vehicles around the camera. awake builds the pool hidden, and each
 * update checks every vehicle's z against a window around the camera and sends those outside it
 * through ReAlignTraffic, which draws one spot, tests it with canSpawnAtPosition and hands it to
 * placeVehicle. A failed draw leaves the vehicle where it is, still outside the window, so the
 * next frame tries again. The lane index answers both the placement test and the vehicles'
 * look-ahead, and takes the current lane markers before each query.
 */
#include "world/TrafficPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/Layers.h"
#include "world/TrafficVehicle.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hl {

namespace {
constexpr glm::quat kNoRotation{1, 0, 0, 0};

GameObject* main_camera_object() {
    Camera* cam = Camera::main();
    return cam ? &cam->gameObject() : nullptr;
}

void set_active(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->setActive(on);
}
} // namespace

void TrafficPooling::awake() {
    registerInstance(this);
    reference.reset(main_camera_object());
    CreateTraffic();
}

void TrafficPooling::onDestroy() {
    unregisterInstance(this);
}

void TrafficPooling::CreateTraffic() {
    for (const TrafficVehicles& kind : trafficCars) {
        for (int i = 0; i < kind.frequence; i++) {
            GameObject* copy = scene().instantiate(kind.trafficCar);
            if (!copy) break; // logged by the scene; the pool is left short of this kind
            TrafficVehicle* v = copy->getComponent<TrafficVehicle>();
            if (!v) {
                Log::error("TrafficPooling: template %s has no TrafficVehicle", kind.trafficCar.c_str());
                scene().destroy(*copy);
                // Further copies of this template would lack the component too, so the rest of its
                // count is skipped.
                break;
            }
            // The template's name stays at the front of the copy's name, because nextFreeVehicle
            // finds a kind by searching the name for its mark.
            copy->setName(kind.trafficCar + " " + std::to_string(i));
            copy->setActive(false);
            _trafficVehicles.emplace_back(v);
        }
    }
    overlaps_.reserve(64);
}

float TrafficPooling::cameraZ() {
    if (!reference) reference.reset(main_camera_object());
    GameObject* cam = reference.get();
    return cam ? cam->transform().position().z : 0.0f;
}

void TrafficPooling::update() {
    if (placesTraffic) AnimateTraffic();
}

void TrafficPooling::AnimateTraffic() {
    if (!reference) reference.reset(main_camera_object());
    if (!reference) return;
    for (auto& ref : _trafficVehicles) {
        TrafficVehicle* v = ref.get();
        if (!v) continue;
        const float camZ = cameraZ();
        const float z = v->transform().position().z;
        // With the camera at z 1000 a vehicle is left alone from 985 to 1325. New spots lie
        // between 1100 and 1300, inside that window, so a vehicle just placed is not moved again
        // at once. Only the position counts here, not whether the vehicle is active.
        if (camZ > z + kBehindCamera || camZ < z - kAheadOfCamera) ReAlignTraffic(*v);
    }
}

bool TrafficPooling::ReAlignTraffic(TrafficVehicle& vehicle) {
    if (lanes.empty()) return false;
    // A random lane and a random distance ahead of the camera; a taken spot waits for next frame.
    const int lane = Random::range(0, int(lanes.size()));
    GameObject* marker = lanes[size_t(lane)].get();
    if (!marker) return false;
    const glm::vec3 candidate{marker->transform().position().x, vehicle.YZeroCrossing,
                              cameraZ() + float(Random::range(kNearest, kFarthest))};
    if (!canSpawnAtPosition(candidate, kClearance)) return false;
    placeVehicle(vehicle, candidate);
    return true;
}

void TrafficPooling::refreshLanes() {
    laneX_.clear();
    for (auto& lane : lanes)
        if (GameObject* marker = lane.get()) laneX_.push_back(marker->transform().position().x);
    std::sort(laneX_.begin(), laneX_.end());
    laneIndex_.setLanes(laneX_);
}

bool TrafficPooling::canSpawnAtPosition(glm::vec3 position, float distance) {
    const glm::vec3 half{3, 3, distance};
    if (PhysicsWorld* world = Physics::world()) {
        // Most spots are plainly free or plainly taken; only the rest need Bullet's box test.
        refreshLanes();
        bool unsure = false;
        const bool taken = laneIndex_.anyNear(*world, position - half, position + half, [&](const BoxCollider& c) {
            if (!isTraffic(c.gameObject())) return false;
            const auto overlap = world->boxOverlaps(position, half, kNoRotation, Physics::kAllLayers, c);
            // A Maybe is remembered but does not end the search, as a later collider may still
            // give a definite Yes. Only when none does and a Maybe was seen is the full overlap
            // test below needed.
            unsure = unsure || overlap == PhysicsWorld::Overlap::Maybe;
            return overlap == PhysicsWorld::Overlap::Yes;
        });
        if (taken) return false;
        if (!unsure) return true;
    }
    Physics::overlapBox(position, {3, 3, distance}, kNoRotation, Physics::kAllLayers, overlaps_);
    for (Collider* c : overlaps_)
        if (isTraffic(c->gameObject())) return false;
    return true;
}

bool TrafficPooling::rayMayHitSomething(glm::vec3 origin, glm::vec3 direction, float length) {
    PhysicsWorld* world = Physics::world();
    const float dl = glm::length(direction);
    // Without a world, or with a direction of no length or a value that is not finite, the index
    // cannot rule out a hit, so the answer is true and the caller casts its ray.
    if (!world || !(dl > 1e-8f) || !std::isfinite(dl + origin.x + origin.y + origin.z)) return true;
    refreshLanes();
    // Dividing by dl lets the direction have any length: (0, 0, 2) with length 50 ends 50 units
    // ahead, not 100.
    const glm::vec3 end = origin + direction / dl * length;
    return laneIndex_.anyNear(*world, glm::min(origin, end), glm::max(origin, end), [&](const BoxCollider& c) {
        return world->rayMayHit(origin, direction, length, c);
    });
}

void TrafficPooling::placeVehicle(TrafficVehicle& vehicle, glm::vec3 position) {
    // On the road, on the traffic layer, no longer blinking.
    vehicle.cancelInvoke(&TrafficVehicle::RenderInvisible);
    GameObject& go = vehicle.gameObject();
    // Needed for the next wreck as well: the vehicle's renderInvisible returns early on the
    // wrecked layer, so a vehicle left there would never blink again.
    go.setLayer(layers::kTraffic);
    go.transform().setPositionAndRotation(position, kNoRotation);
    // Whole again.
    vehicle.currentHealth = vehicle.health;
    set_active(vehicle.ExplosionParticle, false);
    set_active(vehicle.modelDamaged, false);
    set_active(vehicle.modelIntact, true);
    go.setActive(true);
    // Blinking toggles the renderers and may have stopped on an off beat, so each one is switched
    // on explicitly.
    for (auto& r : vehicle._renderers)
        if (MeshRenderer* m = r.get()) m->setEnabled(true);
    // The colour cycle moves on with every placement, repainted or not.
    if (vehicle.changeColor) vehicle.SetRandomColor(colorCode);
    colorCode = (colorCode + 1) % kColorCases;
    for (auto& jet : vehicle.HoverParticles) set_active(jet, true);
    // Comes last because it clears the wreck state and restarts the spawn protection, speed and
    // velocities from the new position.
    vehicle.OnReAligned();
}

void TrafficPooling::GameplayStarted() {
    for (auto& ref : _trafficVehicles)
        if (TrafficVehicle* v = ref.get()) {
            v->cancelInvoke(&TrafficVehicle::RenderInvisible);
            v->gameObject().setActive(false);
        }
    if (!placesTraffic) return;
    // Off the road and behind the camera: the next pass places each one ahead.
    const float behind = cameraZ() - 2 * kBehindCamera;
    // AnimateTraffic looks at z alone, so a hidden vehicle still within the window would be
    // skipped and stay hidden. At 30 units behind the camera, twice the limit of 15, each one
    // qualifies for placement.
    for (auto& ref : _trafficVehicles)
        if (TrafficVehicle* v = ref.get()) {
            glm::vec3 p = v->transform().position();
            v->transform().setPosition({p.x, p.y, behind});
        }
    AnimateTraffic();
}

TrafficVehicle* TrafficPooling::nextFreeVehicle(const char* mark) const {
    TrafficVehicle* rearmost = nullptr;
    for (auto& ref : _trafficVehicles) {
        TrafficVehicle* v = ref.get();
        if (!v || v->name().find(mark) == std::string::npos) continue;
        if (!v->gameObject().activeSelf()) return v;
        // The strict comparison keeps the earlier-created vehicle when two share the lowest z.
        if (!rearmost || v->transform().position().z < rearmost->transform().position().z) rearmost = v;
    }
    return rearmost;
}

} // namespace hl
