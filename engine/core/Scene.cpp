/*
 * Keeps a level's game objects and components, with indexes by name, tag and component type and
 * one call list per frame hook. Destruction has two phases: destroy only queues an object, and
 * flushDestroyed later runs its hooks, drops its index entries and frees it. Removed components
 * leave null holes in the type and hook lists, so the slots of the others stay valid until
 * compactIndices closes the holes at the end of a flush. Queued pointers are paired with handles,
 * which must be resolved before the pointer is used.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"

namespace hl {
namespace {
Scene* g_active = nullptr;
// A function-local static is built on first use, so templates can be registered during static
// initialisation whatever the order of the source files.
std::map<std::string, Scene::Prefab, std::less<>>& prefabs() {
    static std::map<std::string, Scene::Prefab, std::less<>> p;
    return p;
}
// The index lists are not in creation order, since indexName and indexTag can move an object to
// the end, so the whole list is scanned for the lowest index.
GameObject* first_active(const std::vector<GameObject*>* list) {
    if (!list) return nullptr;
    GameObject* best = nullptr;
    for (auto* go : *list)
        if (go->activeInHierarchy() && !go->isDestroyed() && (!best || go->creationIndex() < best->creationIndex()))
            best = go;
    return best;
}
} // namespace

Scene* Scene::active() { return g_active; }
void Scene::setActive(Scene* scene) { g_active = scene; }

Scene::Scene() {
    objects_.reserve(4096);
    for (auto& list : hookLists_) list.items.reserve(4096);
    pendingStart_.reserve(256);
    startBatch_.reserve(256);
    destroyQueue_.reserve(256);
    destroyHandles_.reserve(256);
    subtree_.reserve(256);
    if (!g_active) g_active = this;
}

Scene::~Scene() {
    // Must happen in the body, while the indexes, queues and scheduler that destruction goes
    // through are still alive.
    clear();
    if (g_active == this) g_active = nullptr;
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& go = *owned;
    // Objects and components draw from one counter, so a lower index means created earlier across
    // both.
    go.creationIndex_ = nextCreationIndex_++;
    go.sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    byName_[go.name_].push_back(&go);
    byTag_[go.tag_].push_back(&go);
    if (parent) go.transform_.setParent(parent, false);
    return go;
}

// Call this after go.name_ has changed: the entry is removed under the old name and added again
// under the current one.
void Scene::indexName(GameObject& go, const std::string& oldName, bool add) {
    auto it = byName_.find(oldName);
    if (it != byName_.end()) std::erase(it->second, &go);
    if (add) byName_[go.name_].push_back(&go);
}

void Scene::indexTag(GameObject& go, const std::string& oldTag, bool add) {
    auto it = byTag_.find(oldTag);
    if (it != byTag_.end()) std::erase(it->second, &go);
    if (add) byTag_[go.tag_].push_back(&go);
}

void Scene::registerComponent(Component& c, const std::type_info& type) {
    c.creationIndex_ = nextCreationIndex_++;
    auto& slot = buckets_[type];
    bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<Bucket>();
        bucketOrder_.push_back(slot.get());
    }
    Bucket* b = slot.get();
    c.bucket_ = b;
    c.bucketSlot_ = b->items.size();
    b->items.push_back(&c);
    // bucketsFor walks bucketOrder_ only the first time it sees a query, so a new bucket must be
    // offered to the queries already cached, or they would miss this type.
    if (fresh)
        for (auto& [q, cache] : queries_)
            if (cache.test(&c)) cache.compatible.push_back(b);
    const uint8_t hooks = c.frameHooks();
    for (int h = 0; h < kFrameHookCount; h++)
        if (hooks & frameHookBit(FrameHook(h))) {
            c.hookSlots_[h] = hookLists_[h].items.size();
            hookLists_[h].items.push_back(&c);
        }
}

void Scene::unregisterComponent(Component& c) {
    if (auto* b = static_cast<Bucket*>(c.bucket_)) {
        // Nulling the slot instead of erasing it keeps the slots of the other components right and
        // lets a hook pass that is under way carry on.
        if (c.bucketSlot_ < b->items.size() && b->items[c.bucketSlot_] == &c) {
            b->items[c.bucketSlot_] = nullptr;
            b->holes++;
        }
        c.bucket_ = nullptr;
    }
    for (int h = 0; h < kFrameHookCount; h++) {
        auto& list = hookLists_[h];
        if (c.hookSlots_[h] < list.items.size() && list.items[c.hookSlots_[h]] == &c) {
            list.items[c.hookSlots_[h]] = nullptr;
            list.holes++;
        }
    }
    std::erase(pendingStart_, &c);
}

// Caches, per query type, the buckets whose components pass the test. One live sample decides for
// a whole bucket, as its members were registered under the same type. An empty bucket cannot be
// judged, so it waits in unknown and is retried on later calls. The result is the cache itself and
// can grow when a new type is registered, so do not add components while iterating over it.
const std::vector<Scene::Bucket*>& Scene::bucketsFor(std::type_index query, bool (*test)(Component*)) const {
    auto [it, fresh] = queries_.try_emplace(query);
    QueryCache& cache = it->second;
    if (fresh) {
        cache.test = test;
        for (auto* b : bucketOrder_) {
            Component* sample = b->anyLive();
            if (!sample)
                cache.unknown.push_back(b);
            else if (test(sample))
                cache.compatible.push_back(b);
        }
    } else if (!cache.unknown.empty()) {
        for (size_t i = 0; i < cache.unknown.size();) {
            Component* sample = cache.unknown[i]->anyLive();
            if (!sample) {
                i++;
                continue;
            }
            if (test(sample)) cache.compatible.push_back(cache.unknown[i]);
            cache.unknown.erase(cache.unknown.begin() + long(i));
        }
    }
    return cache.compatible;
}

void Scene::destroy(GameObject& go, float delay) {
    if (&go.scene() != this) return;
    if (delay > 0) {
        scheduler_.destroyLater(go, delay);
        return;
    }
    // Keeps an object from being queued twice. A delayed request does not set the flag, so several
    // can be pending and the earliest takes effect.
    if (go.destroyRequested_) return;
    go.destroyRequested_ = true;
    destroyQueue_.push_back(&go);
    destroyHandles_.push_back(go.handle());
}

void Scene::collectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (auto* c : go.transform_.children_) collectSubtree(c->gameObject(), out);
}

// Timers, routines and index entries go only after onDestroy, so whatever that hook still
// schedules on the component is dropped too.
void Scene::destroyComponentNow(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
    c.onDestroy();
    scheduler_.forget(c);
    unregisterComponent(c);
}

// subtree_ is a shared buffer, so this must not be nested. Hooks that call destroy only add to the
// queue, which keeps it so.
void Scene::destroyNow(GameObject& go) {
    subtree_.clear();
    collectSubtree(go, subtree_);
    // The hierarchy is frozen while the hooks below run (Transform::setParent refuses), so the
    // subtree freed in step 3 is exactly the one collected here.
    for (auto* o : subtree_) o->destroying_ = true;
    // 1. Disable, top down, as deactivation does. Index loops: hooks may add components.
    for (auto* o : subtree_) {
        o->destroyRequested_ = true;
        for (size_t i = 0; i < o->components_.size(); i++) {
            Component* c = o->components_[i].get();
            c->markDestroyed();
            if (c->live_) {
                c->live_ = false;
                c->onDisable();
            }
        }
        o->activeInHierarchy_ = false;
    }
    // 2. onDestroy, then drop from every index.
    for (auto* o : subtree_) {
        for (size_t i = 0; i < o->components_.size(); i++) {
            Component* c = o->components_[i].get();
            c->onDestroy();
            scheduler_.forget(*c);
            unregisterComponent(*c);
        }
        indexName(*o, o->name_, false);
        indexTag(*o, o->tag_, false);
    }
    go.transform_.detachFromParent();
    // 3. Free, children first (their transforms point at their parents).
    for (size_t i = subtree_.size(); i-- > 0;) {
        GameObject* o = subtree_[i];
        size_t idx = o->sceneIndex_;
        if (idx != objects_.size() - 1) {
            // The last object fills the gap: with five objects and idx 1, the one at 4 moves to 1
            // and its sceneIndex_ becomes 1. This assignment already frees o, and pop_back then
            // drops an empty pointer; only when o is last does pop_back free it.
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->sceneIndex_ = idx;
        }
        objects_.pop_back(); // the unique_ptr frees the object and its components
    }
}

void Scene::flushDestroyed() {
    // Destruction may destroy more (onDestroy hooks); keep going until nothing is queued.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        while (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.back();
            ObjectHandle h = componentDestroyHandles_.back();
            componentDestroyQueue_.pop_back();
            componentDestroyHandles_.pop_back();
            if (!Object::resolve(h)) continue; // already freed with its object
            GameObject& owner = c->gameObject();
            if (owner.destroyRequested_) continue; // goes with its object
            c->destroyed_ = false;                  // so its hooks see it as it was
            c->destroyed_ = true;
            destroyComponentNow(*c);
            // Searched for only now, because the hooks may have added components and moved the
            // entries.
            auto& list = owner.components_;
            for (size_t i = 0; i < list.size(); i++)
                if (list[i].get() == c) {
                    list.erase(list.begin() + long(i));
                    break;
                }
        }
        // Loops by index and reads the size each time, because onDestroy hooks may append to the
        // queue and its parallel handle list.
        for (size_t i = 0; i < destroyQueue_.size(); i++) {
            if (!Object::resolve(destroyHandles_[i])) continue; // already gone with a parent
            destroyNow(*destroyQueue_[i]);
        }
        destroyQueue_.clear();
        destroyHandles_.clear();
    }
    compactIndices();
}

// Closing holes costs a walk over the list, so it waits for more than a fixed number of them or
// more than a quarter of the list. A hook list of 10 is compacted at 3 holes (12 > 10) but not at
// 2 (8). The slots must be rewritten along with it, or unregisterComponent would no longer find
// its component and leave a dangling pointer.
void Scene::compactIndices() {
    for (int h = 0; h < kFrameHookCount; h++) {
        auto& list = hookLists_[h];
        if (list.holes > 64 || (list.holes > 0 && list.holes * 4 > list.items.size())) {
            std::erase(list.items, nullptr);
            for (size_t i = 0; i < list.items.size(); i++) list.items[i]->hookSlots_[h] = i;
            list.holes = 0;
        }
    }
    for (auto* b : bucketOrder_)
        if (b->holes > 16 || (b->holes > 0 && b->holes * 4 > b->items.size())) {
            std::erase(b->items, nullptr);
            for (size_t i = 0; i < b->items.size(); i++) b->items[i]->bucketSlot_ = i;
            b->holes = 0;
        }
}

void Scene::clear() {
    clearing_ = true;
    // onDestroy hooks may make new objects (debris, a replacement); those go too, within reason.
    std::vector<GameObject*> roots;
    // Queueing the roots is enough, since destroyNow takes whole subtrees. An object made by an
    // onDestroy hook goes in the next pass; the cap ends the loop when hooks make new ones each
    // time.
    for (int pass = 0; pass < 8 && !objects_.empty(); pass++) {
        roots.clear();
        rootObjects(roots);
        for (auto* r : roots) destroy(*r);
        flushDestroyed();
    }
    if (!objects_.empty())
        Log::error("Scene::clear: onDestroy hooks keep making objects; %zu left", objects_.size());
    clearing_ = false;
}

GameObject& Scene::cloneTree(const GameObject& original, Transform* parent) {
    GameObject& copy = createObject(original.name_, nullptr);
    copy.tag_ = original.tag_;
    // createObject filed the copy under its initial tag; this moves it to the copied one.
    indexTag(copy, "Untagged", true);
    copy.layer_ = original.layer_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    copy.transform_.markDirty();
    // Built inactive so no hook runs before the whole copy exists.
    copy.activeSelf_ = false;
    copy.activeInHierarchy_ = false;
    if (parent) copy.transform_.setParent(parent, false);
    copy.cloneComponentsFrom(original);
    for (auto* c : original.transform_.children_) cloneTree(c->gameObject(), &copy.transform_);
    return copy;
}

// Walks both trees in step and pairs children by index, which works because cloneTree copies them
// in the original's order.
static void restore_active_flags(const GameObject& original, GameObject& copy) {
    copy.setActiveSelfQuietly(original.activeSelf());
    auto& a = original.transform().children();
    auto& b = copy.transform().children();
    for (size_t i = 0; i < a.size() && i < b.size(); i++)
        restore_active_flags(a[i]->gameObject(), b[i]->gameObject());
}

GameObject& Scene::instantiate(const GameObject& original, Transform* parent) {
    // Cloned without a parent first: if parent lies inside original, attaching early could add the
    // copy to a child list that cloneTree is still walking. Activation comes last, once the tree
    // is complete and its flags are restored.
    GameObject& copy = cloneTree(original, nullptr);
    restore_active_flags(original, copy);
    if (parent) copy.transform_.setParent(parent, false);
    copy.refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    return copy;
}

void Scene::registerPrefab(const std::string& name, Prefab make) { prefabs()[name] = std::move(make); }
bool Scene::hasPrefab(std::string_view name) { return prefabs().find(name) != prefabs().end(); }

GameObject* Scene::instantiate(std::string_view prefabName, Transform* parent) {
    auto it = prefabs().find(prefabName);
    if (it == prefabs().end()) {
        Log::error("instantiate: no template named %.*s", int(prefabName.size()), prefabName.data());
        return nullptr;
    }
    GameObject& go = it->second(*this);
    if (parent) go.transform_.setParent(parent, false);
    return &go;
}

// For "/Car/Wheel/Rim" the leading slash is dropped, byName_ gives the objects called Car, and
// each active one is asked for "Wheel/Rim" through its transform. The first name may belong to any
// object, not only a root.
GameObject* Scene::find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    auto it = byName_.find(head);
    if (it == byName_.end()) return nullptr;
    if (slash == std::string_view::npos) return first_active(&it->second);
    GameObject* best = nullptr;
    for (auto* go : it->second) {
        if (!go->activeInHierarchy() || go->isDestroyed()) continue;
        Transform* t = go->transform_.find(path.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy() && (!best || go->creationIndex_ < best->creationIndex_))
            best = &t->gameObject();
    }
    return best;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    return it == byTag_.end() ? nullptr : first_active(&it->second);
}

void Scene::findGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (auto* go : it->second)
        if (go->activeInHierarchy() && !go->isDestroyed()) out.push_back(go);
}

void Scene::findAllNamed(std::string_view name, std::vector<GameObject*>& out) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    size_t first = out.size();
    for (auto* go : it->second) out.push_back(go);
    std::sort(out.begin() + long(first), out.end(),
              [](GameObject* a, GameObject* b) { return a->creationIndex_ < b->creationIndex_; });
}

void Scene::rootObjects(std::vector<GameObject*>& out) const {
    for (auto& o : objects_)
        if (!o->transform_.parent()) out.push_back(o.get());
    // The swap in destroyNow shuffles objects_, so creation order has to be restored here.
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->creationIndex_ < b->creationIndex_; });
}

// One pass of a frame hook over its list. Components added during the pass wait for the next one
// (they are appended past `n`); removed ones leave a hole until the end-of-frame flush.
template <void (Component::*hook)()> void Scene::runHook(FrameHook which) {
    auto& items = hookLists_[int(which)].items;
    const size_t n = items.size();
    for (size_t i = 0; i < n && i < items.size(); i++) {
        Component* c = items[i];
        // A component gets no frame hook until its start() has been called; null entries are
        // components removed since the last compaction.
        if (c && c->started_ && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Scene::runFixedUpdate() { runHook<&Component::fixedUpdate>(FrameHook::FixedUpdate); }

void Scene::runStart() {
    if (pendingStart_.empty()) return;
    // After the swap, components queued by a start() land in pendingStart_ and wait for the next
    // call, while this batch stays fixed. The vectors trade buffers, so both keep their capacity.
    startBatch_.swap(pendingStart_);
    pendingStart_.clear();
    for (size_t i = 0; i < startBatch_.size(); i++) {
        Component* c = startBatch_[i];
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the call, so start() runs at most once even if the component is queued again
        // meanwhile.
        c->started_ = true;
        c->start();
    }
    startBatch_.clear();
}

void Scene::runUpdate() { runHook<&Component::update>(FrameHook::Update); }

void Scene::runLateUpdate() { runHook<&Component::lateUpdate>(FrameHook::LateUpdate); }

} // namespace hl
