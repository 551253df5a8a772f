#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "world/RoadPooling.h"

#include <vector>

namespace hl::test {

// A camera and a road pool of segment types with the given asphalt lengths, pivots at the start
// of each segment (the asphalt spans z in [0, length]).
struct RoadFixture {
    Scene scene;
    Engine engine{scene};
    GameObject* camera = nullptr;
    RoadPooling* pool = nullptr;
    std::vector<GameObject*> templates;

    explicit RoadFixture(std::vector<float> lengths, int copies = 10, bool automatic = true,
                         glm::vec3 start = {0, 0, 0}) {
        Time::reset();
        camera = &scene.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<Camera>();
        for (size_t k = 0; k < lengths.size(); k++) templates.push_back(&makeSegment(lengths[k], start, k));
        GameObject& go = scene.createObject("Road Pooling");
        go.setActive(false);
        pool = &go.addComponent<RoadPooling>();
        pool->tuning.roadAmountInPool = copies;
        pool->tuning.automaticRoadLength = automatic;
        for (auto* t : templates) pool->roadObjects.push_back({t});
        go.setActive(true);
    }

    // A template: an unmeasured root marker, the asphalt slab and a rail longer than the slab (off
    // the asphalt layer, so it must not count).
    GameObject& makeSegment(float length, glm::vec3 start, size_t k) {
        GameObject& seg = scene.createObject("Road " + std::to_string(k));
        seg.setActive(false);
        seg.transform().setPosition(start + glm::vec3(0, 0, -1000.0f * float(k + 1)));
        if (k == 0) seg.transform().setPosition(start);
        auto& asphalt = addMeshPart(seg, "Asphalt", MeshFactory::box(), {0, -0.25f, length / 2},
                                    {12, 0.5f, length}, glm::vec4(0.1f));
        asphalt.gameObject().setLayer(9);
        addMeshPart(seg, "Rail", MeshFactory::box(), {6, 0.5f, length / 2}, {0.3f, 1, length + 4},
                    glm::vec4(1));
        return seg;
    }

    void moveCamera(float z) {
        auto p = camera->transform().position();
        camera->transform().setPosition({p.x, p.y, z});
    }
    void frame() { engine.frame(1.0f / 60); }
    std::vector<float> zs() const {
        std::vector<float> out;
        for (auto& r : pool->roads) out.push_back(r->transform().position().z);
        return out;
    }
};

} // namespace hl::test
