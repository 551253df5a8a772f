#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace hl {
class Scene;
}

namespace hl::ui {

class UiSystem;

// Gives the mouse and every finger's press, drag, release and click to the topmost raycast target,
// walking up from it to the first object that handles each event. A drag that starts on another
// object than the press (a scroll view around a button) takes the pointer: the press is released
// without a click.
class PointerRouter {
public:
    void route(UiSystem& ui, Scene& scene);
    bool isOver(int pointerId) const;
    void reset();

    // The first object from go up to its root with an active, enabled handler of kind I.
    template <class I> static GameObject* handlerObject(GameObject* go) {
        for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
            for (auto& c : t->gameObject().components())
                if (c->isActiveAndEnabled() && componentCast<I>(c.get())) return &t->gameObject();
        return nullptr;
    }
    // Sends an event to every active, enabled handler of kind I on go.
    template <class I, class F> static void send(GameObject* go, F&& call) {
        if (!go) return;
        auto& comps = go->components();
        for (size_t i = 0; i < comps.size(); i++)
            if (auto* h = componentCast<I>(comps[i].get()); h && comps[i]->isActiveAndEnabled()) call(*h);
    }

private:
    struct Pointer {
        int id = 0;
        bool live = false; // seen this frame
        bool pressed = false;
        bool over = false;     // over a raycast target
        bool overKnown = true; // else found when first asked: a hovering pointer is not hit-tested each frame
        bool eligibleForClick = false;
        bool dragging = false;
        bool useDragThreshold = true;
        glm::vec2 position{0}, pressPosition{0};
        Ref<GameObject> press, drag;
    };
    static constexpr int kMaxPointers = 12;

    Pointer* find(int id);
    Pointer* claim(int id);
    PointerEvent makeEvent(const Pointer& p, glm::vec2 delta, GameObject* hit) const;
    void press(UiSystem& ui, Scene& scene, Pointer& p, glm::vec2 pos);
    void move(UiSystem& ui, Scene& scene, Pointer& p, glm::vec2 pos);
    void release(UiSystem& ui, Scene& scene, Pointer& p, glm::vec2 pos, bool canceled);

    mutable Pointer pointers_[kMaxPointers];
    // Where a hovering pointer's `over` is asked: the system and scene of the last route.
    UiSystem* ui_ = nullptr;
    Scene* scene_ = nullptr;
};

} // namespace hl::ui
