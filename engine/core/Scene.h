#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace hl {

// Owns every game object of a level. Lookups by type, name and tag are indexed.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the running game uses (set by the Engine); tests may set their own.
    static Scene* active();
    static void setActive(Scene* scene);

    GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroyed at the end of the frame (or after `delay` scaled seconds).
    void destroy(GameObject& go, float delay = 0);
    // A deep copy of a live object and its children, components copied by their copy constructors.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);

    // Templates by name: "a copy of a template" is a call of its function.
    using Prefab = std::function<GameObject&(Scene&)>;
    static void registerPrefab(const std::string& name, Prefab make);
    static bool hasPrefab(std::string_view name);
    GameObject* instantiate(std::string_view prefabName, Transform* parent = nullptr);

    // Active objects only, first created first.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    void findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    // Objects by name whatever their activation, in creation order.
    void findAllNamed(std::string_view name, std::vector<GameObject*>& out) const;

    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        T* best = nullptr;
        uint64_t bestIndex = UINT64_MAX;
        for (auto* bucket : bucketsFor(typeid(T), &castTest<T>))
            for (auto* c : bucket->items)
                if (c && c->creationIndex() < bestIndex && (includeInactive || c->isActiveAndEnabled())) {
                    best = static_cast<T*>(dynamic_cast<T*>(c));
                    bestIndex = c->creationIndex();
                    break;
                }
        return best;
    }
    template <class T> void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        size_t first = out.size();
        for (auto* bucket : bucketsFor(typeid(T), &castTest<T>))
            for (auto* c : bucket->items)
                if (c && (includeInactive || c->isActiveAndEnabled())) out.push_back(dynamic_cast<T*>(c));
        std::sort(out.begin() + long(first), out.end(),
                  [](T* a, T* b) { return a->creationIndex() < b->creationIndex(); });
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> v;
        findObjectsOfType(v, includeInactive);
        return v;
    }

    // Per-scene services (the physics world, the renderer, ...).
    template <class T> void setService(T* s) { services_[typeid(T)] = s; }
    template <class T> T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    Scheduler& scheduler() { return scheduler_; }
    size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void rootObjects(std::vector<GameObject*>& out) const;

    // The frame, as the Engine runs it.
    void runFixedUpdate();
    void runStart();
    void runUpdate();
    void runLateUpdate();
    void flushDestroyed();
    // Destroys everything now (end of a test or of the game).
    void clear();

private:
    friend class GameObject;
    friend class Component;
    struct Bucket {
        std::vector<Component*> items; // creation order; null holes compacted at flush
        size_t holes = 0;
        Component* anyLive() const {
            for (auto* c : items)
                if (c) return c;
            return nullptr;
        }
    };
    template <class T> static bool castTest(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
    const std::vector<Bucket*>& bucketsFor(std::type_index query, bool (*test)(Component*)) const;

    void registerComponent(Component& c, const std::type_info& type);
    void unregisterComponent(Component& c);
    void indexName(GameObject& go, const std::string& oldName, bool add);
    void indexTag(GameObject& go, const std::string& oldTag, bool add);
    void destroyNow(GameObject& go);
    void compactIndices();
    void collectSubtree(GameObject& go, std::vector<GameObject*>& out);
    void destroyComponentNow(Component& c);
    GameObject& cloneTree(const GameObject& original, Transform* parent);
    std::vector<GameObject*> subtree_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // One call list per frame hook: the components whose class overrides it, in the order they
    // were added (the order the hooks have always been called in); null holes compacted at flush.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    HookList hookLists_[kFrameHookCount];
    template <void (Component::*hook)()> void runHook(FrameHook which);
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> destroyQueue_;
    std::unordered_map<std::type_index, std::unique_ptr<Bucket>> buckets_;
    struct QueryCache {
        bool (*test)(Component*) = nullptr;
        std::vector<Bucket*> compatible;
        std::vector<Bucket*> unknown; // empty when first seen; tested once they hold something
    };
    mutable std::unordered_map<std::type_index, QueryCache> queries_;
    std::vector<Bucket*> bucketOrder_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<ObjectHandle> componentDestroyHandles_; // the queue may outlive a component's object
    std::vector<ObjectHandle> destroyHandles_;
    std::map<std::string, std::vector<GameObject*>, std::less<>> byName_;
    std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;
    std::unordered_map<std::type_index, void*> services_;
    Scheduler scheduler_;
    uint64_t nextCreationIndex_ = 1;
    bool clearing_ = false;
};

} // namespace hl
