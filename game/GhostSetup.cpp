// The best run's ghost: a see-through copy of the bike that rode it, glowing faintly in its accent.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameAssembly.h"
#include "game/HoverBikeModels.h"
#include "ride/GhostRider.h"

#include <vector>

namespace hl {

namespace {
constexpr float kGhostAlpha = 0.32f;
constexpr float kGhostGlow = 0.9f;
} // namespace

void buildGhost(Scene& scene) {
    GameObject& go = scene.createObject("Ghost");
    GhostRider& ghost = go.addComponent<GhostRider>();
    ghost.makeModel = [&scene](int id, Transform& parent) -> GameObject* {
        GameObject& model = makeHoverBikeModel(scene, id, &parent);
        model.setName("GhostBike");
        const glm::vec3 accent(hoverBikeAccent(id));
        std::vector<MeshRenderer*> parts;
        model.getComponentsInChildren(parts, true);
        for (MeshRenderer* r : parts) {
            r->translucent = true;
            r->color = glm::vec4(glm::mix(glm::vec3(r->color), accent, 0.6f), kGhostAlpha);
            r->setEmission(accent * kGhostGlow);
        }
        // A ghost wears no armour: the plates would read as the upgrades of the bike riding.
        for (Transform* child : model.transform().children())
            if (child->gameObject().name().rfind("armor_", 0) == 0) child->gameObject().setActive(false);
        model.setActive(false);
        return &model;
    };
}

} // namespace hl
