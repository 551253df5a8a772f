/*
 * Holds an object's components and carries them through their life. Attaching, activating and
 * cloning all lead to the same sequence: awake once, then onEnable, then a place in the scene's
 * pendingStart_ list. Flags on each component record how far it has come and are set before the
 * hook they guard, so a hook that re-enters this code does not run it twice. Name and tag changes
 * are passed on to the scene's indexes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hl {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    // The old name goes along because name_ already holds the new one.
    scene_->indexName(*this, old, !destroying_); // an object on its way out is not indexed again
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_->indexTag(*this, old, !destroying_);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::error("GameObject %s: layer %d is outside 0..31", name_.c_str(), layer);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Transform* p = transform_.parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !(destroyRequested_ && scene_->clearing_);
    // An unchanged result also ends the walk down: a child switched off itself stays inactive
    // whatever its parent does, and its subtree is not visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: hooks may add components to this object. A hook that flips the activation
    // back has run a whole refresh of its own by the time it returns; this one stops there.
    for (size_t i = 0; i < components_.size(); i++) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
                if (activeInHierarchy_ != now) return;
            }
            if (c->enabled_ && !c->live_) {
                c->live_ = true;
                c->onEnable();
                if (!c->started_) scene_->pendingStart_.push_back(c);
                if (activeInHierarchy_ != now) return;
            }
        } else {
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
                if (activeInHierarchy_ != now) return;
            }
            // Done for components that were not live too, since disabling a component leaves its
            // routines running.
            scene_->scheduler().stopRoutines(*c);
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); i++)
        transform_.children_[i]->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::attach(std::unique_ptr<Component> owned, const std::type_info& type) {
    // The raw pointer stays good when components_ grows, because only the unique_ptr moves.
    Component* c = owned.get();
    c->owner_ = this;
    components_.push_back(std::move(owned));
    if (destroying_) {
        // Added by a destruction hook: it goes with its object, unseen by the frame.
        c->markDestroyed();
        return;
    }
    scene_->registerComponent(*c, type);
    // On an inactive object no hook runs now; refreshActive() catches up when it is activated.
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->awake();
        // awake() may have disabled or destroyed the component, deactivated the object, or enabled
        // the component through a nested call.
        if (c->enabled_ && !c->live_ && activeInHierarchy_ && !c->destroyed_) {
            c->live_ = true;
            c->onEnable();
            if (!c->started_) scene_->pendingStart_.push_back(c);
        }
    }
}

void GameObject::destroyComponent(Component& c) {
    if (c.destroyed_) return;
    // Only marked and queued here; the component stays in components_, which is why loops over it
    // skip destroyed entries. The pointer and its handle are pushed together, keeping both queues
    // in step.
    c.markDestroyed();
    scene_->componentDestroyQueue_.push_back(&c);
    scene_->componentDestroyHandles_.push_back(c.handle());
}

void GameObject::cloneComponentsFrom(const GameObject& source) {
    for (auto& c : source.components_) {
        if (c->destroyed_) continue;
        if (!c->cloner_) {
            Log::warning("instantiate: component on %s cannot be copied; left out", source.name_.c_str());
            continue;
        }
        std::unique_ptr<Component> copy(c->cloner_(*c));
        copy->cloner_ = c->cloner_;
        copy->class_ = c->class_;
        // The copy starts its own life: with awoken_ carried over, attach() on an inactive object
        // would leave a component whose awake() is never called.
        copy->awoken_ = copy->started_ = copy->live_ = copy->destroyed_ = false;
        copy->enabled_ = c->enabled_;
        // typeid of the dereferenced component gives its concrete class, not Component.
        attach(std::move(copy), typeid(*c));
    }
}

} // namespace hl
