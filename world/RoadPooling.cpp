/*
 * Builds an endless road from a fixed set of segments by moving those the camera has left behind
 * to the far end of the chain. Waking measures the road types first, because building the pool
 * sums and lays out with those lengths; each update with animateNow set then recycles. Segments
 * repeat the types in order, and the shared index steps through the types alongside the segment
 * list, so a pass over the list has to start with it at 0.
 */
#include "world/RoadPooling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "world/SkyrendProperties.h"

namespace hl {

namespace {

GameObject* main_camera_object() {
    Camera* cam = Camera::main();
    return cam ? &cam->gameObject() : nullptr;
}
} // namespace

void RoadPooling::awake() {
    // Instance and the camera the chain follows.
    registerInstance(this);
    reference.reset(main_camera_object());
    // One length per road type.
    roadLength.assign(roadObjects.size(), tuning.manualRoadLength);
    for (int k = 0; k < roadTypeCount(); k++)
        roadLength[size_t(k)] = tuning.automaticRoadLength ? GetRoadLength(k) : tuning.manualRoadLength;
    // The pool.
    CreateRoads();
}

void RoadPooling::onDestroy() {
    unregisterInstance(this);
}

float RoadPooling::GetRoadLength(int roadIndex) {
    // A type that cannot be measured falls back to the manual length, so its slot in roadLength is
    // still filled.
    if (roadIndex < 0 || roadIndex >= roadTypeCount() || !roadObjects[size_t(roadIndex)].roadObject) {
        Log::error("RoadPooling: no road template %d to measure", roadIndex);
        return tuning.manualRoadLength;
    }
    // A throwaway copy at the origin, unrotated.
    GameObject& copy = scene().instantiate(*roadObjects[size_t(roadIndex)].roadObject);
    copy.setActive(false);
    // The z size of the box is returned as the length, so a rotation left on the copy would change
    // the result.
    copy.transform().setPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
    std::vector<MeshRenderer*> renderers;
    copy.getComponentsInChildren(renderers, true);
    // The first renderer starts the box; asphalt renderers below the root enlarge it.
    Bounds box;
    if (!renderers.empty()) box = renderers.front()->bounds();
    for (MeshRenderer* r : renderers) {
        if (&r->gameObject() == &copy) continue;
        if (!SkyrendProperties::isOnLayerMask(asphaltLayer, r->gameObject().layer())) continue;
        box.encapsulate(r->bounds());
    }
    // The copy was only for measuring.
    scene().destroy(copy);
    return box.size().z;
}

void RoadPooling::CreateRoads() {
    // The parent of every segment.
    GameObject& all = scene().createObject("All Roads");
    allRoads_.reset(&all);
    // Copies type by type inside each pass, so segment i is of type i mod types.
    for (int p = 0; p < tuning.roadAmountInPool; p++) {
        for (int k = 0; k < roadTypeCount(); k++) {
            GameObject* tmpl = roadObjects[size_t(k)].roadObject.get();
            if (!tmpl) {
                Log::error("RoadPooling: road template %d is missing; the pool is left short", k);
                continue;
            }
            GameObject& copy = scene().instantiate(*tmpl);
            copy.transform().setPositionAndRotation(tmpl->transform().position(), tmpl->transform().rotation());
            if (k == 0) firstRoadPos = copy.transform().position();
            copy.setActive(true);
            copy.transform().setParent(&all.transform(), true);
            roads.emplace_back(&copy);
        }
    }
    chainLength_ = 0;
    // Four copies each of two types, 60 and 40 long, make a chain of 400. This sum is the distance
    // a recycled segment jumps.
    for (size_t i = 0; i < roads.size(); i++) chainLength_ += lengthOfType(int(i % roadObjects.size()));
    // Lay the chain out from the first segment.
    index = 0;
    setRoadPositions();
    // The templates stay where they were authored and take no part in recycling.
    for (auto& r : roadObjects)
        if (r.roadObject && !r.roadObject->activeSelf()) r.roadObject->setActive(true);
    // Recycling starts again from the first segment.
    index = 0;
}

float RoadPooling::lengthOfType(int type) const {
    return type >= 0 && size_t(type) < roadLength.size() ? roadLength[size_t(type)] : tuning.manualRoadLength;
}

void RoadPooling::advanceIndex() {
    index++;
    if (index >= roadTypeCount()) index = 0;
}

void RoadPooling::setRoadPositions() {
    if (roadObjects.empty()) return;
    for (size_t i = 0; i < roads.size(); i++) {
        GameObject* seg = roads[i].get();
        if (seg) {
            if (i == 0) {
                seg->transform().setPosition(firstRoadPos);
            } else if (GameObject* prev = roads[i - 1].get()) {
                // index is the type of segment i, so the segment before it has the previous type,
                // wrapping to the last one. With lengths 60 and 40 and a start at z 0, the
                // segments land at 0, 60, 100, 160.
                int prevType = index == 0 ? roadTypeCount() - 1 : index - 1;
                float z = prev->transform().position().z + lengthOfType(prevType);
                seg->transform().setPosition({0, seg->transform().position().y, z});
            }
        }
        // Steps on even when the segment is gone; otherwise the ones after it would be paired with
        // the wrong type's length.
        advanceIndex();
    }
}

void RoadPooling::update() {
    if (animateNow) AnimateRoads();
}

void RoadPooling::AnimateRoads() {
    if (roadObjects.empty()) return;
    // When no camera was found at awake, the lookup is repeated here; until one turns up, nothing
    // moves.
    if (!reference) reference.reset(main_camera_object());
    GameObject* cam = reference.get();
    if (!cam) return;
    const float camZ = cam->transform().position().z;
    for (auto& r : roads) {
        float L = lengthOfType(index);
        if (GameObject* seg = r.get()) {
            glm::vec3 p = seg->transform().position();
            // A segment moves only once the camera is a full length past its far end: at z 0 with
            // length 60 it waits until the camera is beyond 120, then goes to 400 in a chain of
            // 400. Jumping by the whole chain keeps the spacing right whatever order the segments
            // move in.
            if (camZ > p.z + 2 * L) seg->transform().setPosition({0, p.y, p.z + chainLength_});
        }
        advanceIndex();
    }
}

glm::vec2 RoadPooling::zRange() const {
    if (roads.empty() || roadObjects.empty()) return glm::vec2(0);
    // The limits start inverted so that the first live segment replaces both. If none is live they
    // stay inverted, and the result is (0, 0).
    float lo = 1e30f, hi = -1e30f;
    for (size_t i = 0; i < roads.size(); i++) {
        GameObject* seg = roads[i].get();
        if (!seg) continue;
        float z = seg->transform().position().z;
        lo = std::min(lo, z);
        // A segment's position is its near edge, so its length is added to reach the far one. The
        // type comes from the place in the list, which leaves index untouched for the passes that
        // move segments.
        hi = std::max(hi, z + lengthOfType(int(i % roadObjects.size())));
    }
    return lo > hi ? glm::vec2(0) : glm::vec2(lo, hi);
}

} // namespace hl
