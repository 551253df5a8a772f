/*
 * Owns the components of one scene object and answers typed queries over them: on the object
 * itself, down through its children, or up through its parents. addComponent builds a component,
 * records what is known of its type and hands it to attach. The searches read the component list
 * through getComponent or getComponents and step from object to object by way of the transform.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentClass.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace hl {

class Scene;

// A named thing in the scene with a transform, a tag, a layer and components.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer); // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyRequested_; }
    uint64_t creationIndex() const { return creationIndex_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // The class record and the cloner are filled in before attach, because this is where the
        // concrete type T is known and owned is empty after the move.
        owned->class_ = &componentClassOf<T>();
        // The cloner keeps T for later copies made through a plain Component reference, and
        // returns a raw pointer that its caller must own. For a T without a copy constructor this
        // branch is not compiled, so cloner_ is left untouched.
        if constexpr (std::is_copy_constructible_v<T>)
            owned->cloner_ = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        attach(std::move(owned), typeid(T));
        return ref;
    }
    // Returns the first match in list order; a component marked destroyed can still sit in the
    // list, so it is skipped.
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    // Appends to out without clearing it, which getComponentsInChildren relies on to gather a
    // whole subtree in one vector.
    template <class T> void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = componentCast<T>(c.get())) out.push_back(t);
    }
    // Searches depth first, this object before its children. Unless includeInactive is set, an
    // inactive object ends the search of its whole branch.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* c : transform_.children())
            if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        getComponents(out);
        for (auto* c : transform_.children()) c->gameObject().getComponentsInChildren(out, includeInactive);
    }
    // Starts at this object, not at its parent, and does not look at the active state.
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void destroyComponent(Component& c);
    // Sets the flag without running hooks; the caller refreshes the hierarchy afterwards.
    void setActiveSelfQuietly(bool active) { activeSelf_ = active; }

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> c, const std::type_info& type);
    void refreshActive(bool parentActive);
    void cloneComponentsFrom(const GameObject& source);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false; // its destruction hooks are running: the hierarchy is frozen
    size_t sceneIndex_ = 0;
    uint64_t creationIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined down here because it needs the complete GameObject.
template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }

} // namespace hl
