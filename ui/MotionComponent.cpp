/*
 * Collects the current value of each UI motion into one JSON array for the dump. The section's
 * callback finds the motions in the active scene, writes name and kind for each, and lets the
 * motion add its own driven value through the put helpers.
 */
#include "ui/MotionComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace hl {

void MotionComponent::registerMotionDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The scene is looked up at each dump, not captured here, so the callback stays valid when
    // scenes change.
    DumpRegistry::add("motion", [](Json& section) {
        if (Scene* s = Scene::active()) writeMotionSection(*s, section);
    });
}

void MotionComponent::putScale(Json& entry) const { entry["scale"] = transform().localScale().x; }

void MotionComponent::putRotationZ(Json& entry) const {
    float z = transform().localEulerAngles().z;
    // Turns 350 into -10, while 180 stays 180.
    if (z > 180) z -= 360;
    entry["rotationZ"] = z;
}

void MotionComponent::putAnchoredPosition(Json& entry) const {
    if (const auto* r = getComponent<ui::RectTransform>())
        entry["anchoredPosition"] = {r->anchoredPosition.x, r->anchoredPosition.y};
}

void writeMotionSection(const Scene& scene, Json& section) {
    section = Json::array();
    std::vector<MotionComponent*> motions;
    scene.findObjectsOfType(motions);
    for (const MotionComponent* m : motions) {
        Json entry = {{"name", m->name()}, {"kind", m->kind()}};
        m->writeDriven(entry);
        section.push_back(std::move(entry));
    }
}

} // namespace hl
