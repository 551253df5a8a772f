#include "engine/tween/TweenTimeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace hl::tweendetail {
Pool& pool() {
    static Pool p;
    return p;
}

TweenData* get(uint32_t id) {
    auto& p = pool();
    uint32_t index = id & 0xFFFF;
    if (id == 0 || index >= p.items.size()) return nullptr;
    TweenData& t = p.items[index];
    return t.live && t.id == id ? &t : nullptr;
}

TweenData& make(Kind kind, float duration) {
    auto& p = pool();
    uint32_t index;
    if (!p.free.empty()) {
        index = p.free.back();
        p.free.pop_back();
    } else if (p.items.size() < kMaxSlots) {
        index = uint32_t(p.items.size());
        p.items.emplace_back();
        // Room for a short sequence now, while the pool grows anyway: a slot that turns into a
        // sequence mid-run (the HUD's pulses) must not allocate then.
        p.items.back().entries.reserve(4);
    } else {
        Log::error("tween: more than %u tweens at once; this one does nothing", kMaxSlots);
        static TweenData scratch;
        scratch = TweenData{};
        return scratch; // id 0: its handle is inert
    }
    TweenData& t = p.items[index];
    std::vector<SequenceEntry> keep = std::move(t.entries); // keep the capacity
    keep.clear();
    uint16_t generation = uint16_t(t.generation + 1);
    t = TweenData{};
    t.entries = std::move(keep);
    t.generation = generation;
    t.id = (uint32_t(generation) << 16) | index;
    t.live = true;
    t.kind = kind;
    t.duration = std::max(0.0f, duration);
    t.rng = t.id * 2654435761u + 1;
    p.order.push_back(t.id);
    return t;
}

void release(TweenData& t) {
    for (size_t i = 0; i < t.entries.size(); i++)
        if (uint32_t child = t.entries[i].child)
            if (TweenData* c = get(child)) release(*c);
    t.live = false;
    t.onComplete = nullptr;
    t.onUpdate = nullptr;
    t.setter = nullptr;
    // A slot whose generation is used up is retired, so no old handle ever names a new tween.
    if (t.generation != 0xFFFF) pool().free.push_back(t.id & 0xFFFF);
}

// Calls a callback stored in a tween. The callback may kill that tween or reuse its storage, so it
// runs from a local and goes back only if the tween is still there and nothing replaced it.
// Returns whether the tween is still alive.
bool call_kept(uint32_t id, std::function<void()>& slot) {
    if (!get(id)) return false;
    if (!slot) return true;
    std::function<void()> cb = std::move(slot);
    slot = nullptr;
    cb();
    if (!get(id)) return false;
    if (!slot) slot = std::move(cb);
    return true;
}

bool owner_alive(const TweenData& t) { return !t.hasOwner || Object::resolve(t.owner) != nullptr; }

float total_time(const TweenData& t);

// The length of a sequence's body, its delay left out.
static float sequence_length(const TweenData& t) {
    float total = 0;
    for (auto& e : t.entries) {
        float len = 0;
        if (e.child)
            if (TweenData* c = get(e.child)) len = total_time(*c);
        total = std::max(total, e.start + len);
    }
    return total;
}

float total_time(const TweenData& t) {
    if (t.kind == Kind::Sequence) return t.delay + sequence_length(t);
    if (t.loops < 0) return INFINITY;
    return t.delay + t.duration * float(std::max(1, t.loops));
}

// A value in [-1, 1] from the tween's seed and a counter: the same shake point every time it is asked.
static float hashed_unit(uint32_t seed, uint32_t n) {
    uint32_t h = seed ^ (n * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return float(h >> 8) / float(1u << 24) * 2.0f - 1.0f;
}

static void capture_start(TweenData& t) {
    switch (t.kind) {
    case Kind::Value:
        if (!t.startGiven)
            for (int i = 0; i < t.components; i++)
                t.start[i] = t.ptr[i];
        break;
    case Kind::Position:
        if (!t.startGiven) t.start = glm::vec4(t.transform->position(), 0);
        break;
    case Kind::LocalPosition:
        if (!t.startGiven) t.start = glm::vec4(t.transform->localPosition(), 0);
        break;
    case Kind::LocalScale:
        if (!t.startGiven) t.start = glm::vec4(t.transform->localScale(), 0);
        break;
    case Kind::Rotation:
        t.qStart = t.transform->rotation();
        break;
    case Kind::LocalRotation:
        t.qStart = t.transform->localRotation();
        break;
    case Kind::ShakePosition:
        t.start = glm::vec4(t.transform->localPosition(), 0);
        break;
    case Kind::ShakeRotation:
        t.qStart = t.transform->localRotation();
        break;
    default:
        break;
    }
    if (t.eulerGiven) t.qEnd = quatFromEuler(t.eulerEnd);
    if (t.relative) {
        t.end += t.start;
        if (t.kind == Kind::Rotation || t.kind == Kind::LocalRotation) t.qEnd = t.qStart * t.qEnd;
    }
}

static glm::vec3 shake_offset(const TweenData& t, float progress) {
    // `vibrato` points along the way, eased from one to the next, fading out towards the end. The
    // first point is the rest position. Each point turns the opposite way to the one before, pulled
    // towards a random direction by `randomness`; all from the time, never from the frame rate.
    float spread = glm::clamp(t.randomness / 90.0f, 0.0f, 1.0f);
    auto point = [&](int i) {
        if (i <= 0) return glm::vec3(0);
        glm::vec3 base(i % 2 ? 1.0f : -1.0f);
        uint32_t n = uint32_t(i) * 3;
        glm::vec3 dir(hashed_unit(t.rng, n), hashed_unit(t.rng, n + 1), hashed_unit(t.rng, n + 2));
        return glm::mix(base, dir, spread * 0.5f);
    };
    float along = progress * float(t.vibrato);
    int k = int(std::floor(along));
    float f = along - float(k);
    f = f * f * (3 - 2 * f);
    glm::vec3 v = glm::mix(point(k), point(k + 1), f);
    return v * t.strength * (1.0f - progress);
}

static void apply(TweenData& t, float e, int loopIndex, float progress) {
    glm::vec4 value = t.start + (t.end - t.start) * e;
    if (t.loopType == LoopType::Incremental) value += (t.end - t.start) * float(loopIndex);
    switch (t.kind) {
    case Kind::Value:
        for (int i = 0; i < t.components; i++)
            t.ptr[i] = value[i];
        break;
    case Kind::Custom:
        if (t.setter) {
            // From a local: the setter may kill this tween.
            const uint32_t id = t.id;
            auto setter = std::move(t.setter);
            t.setter = nullptr;
            setter(value);
            if (get(id) && !t.setter) t.setter = std::move(setter);
        }
        break;
    case Kind::Position:
        t.transform->setPosition(glm::vec3(value));
        break;
    case Kind::LocalPosition:
        t.transform->setLocalPosition(glm::vec3(value));
        break;
    case Kind::LocalScale:
        t.transform->setLocalScale(glm::vec3(value));
        break;
    case Kind::Rotation:
        t.transform->setRotation(glm::slerp(t.qStart, t.qEnd, e));
        break;
    case Kind::LocalRotation:
        t.transform->setLocalRotation(glm::slerp(t.qStart, t.qEnd, e));
        break;
    case Kind::ShakePosition:
        t.transform->setLocalPosition(glm::vec3(t.start) +
                                      (progress >= 1 ? glm::vec3(0) : shake_offset(t, progress)));
        break;
    case Kind::ShakeRotation:
        t.transform->setLocalRotation(
            t.qStart * quatFromEuler(progress >= 1 ? glm::vec3(0) : shake_offset(t, progress)));
        break;
    default:
        break;
    }
}

// Puts a tween at `local` seconds of its own timeline (delay included). Returns true when finished.
bool set_time(TweenData& t, float local) {
    if (local < t.delay) return false;
    if (!owner_alive(t)) return true;
    if (!t.started) {
        t.started = true;
        capture_start(t);
    }
    float run = local - t.delay;
    const uint32_t id = t.id;
    bool done;
    if (t.kind == Kind::Sequence) {
        // By index and id: a callback may append to this sequence or kill it.
        for (size_t i = 0; i < t.entries.size(); i++) {
            if (run < t.entries[i].start) continue;
            if (uint32_t childId = t.entries[i].child) {
                TweenData* c = get(childId);
                if (!c || c->completed) continue;
                float childRun = run - t.entries[i].start;
                float childTotal = total_time(*c);
                bool childDone = set_time(*c, std::min(childRun, childTotal)) || childRun >= childTotal;
                if (!get(id)) return true;
                if (childDone && (c = get(childId)) != nullptr && !c->completed) {
                    c->completed = true;
                    // A child whose object is gone ends quietly, as a tween on its own does.
                    if (owner_alive(*c)) call_kept(childId, c->onComplete);
                    if (!get(id)) return true;
                }
            } else if (!t.entries[i].fired) {
                // Not call_kept: the callback may append to this sequence and move its entries.
                t.entries[i].fired = true;
                std::function<void()> cb = std::move(t.entries[i].callback);
                t.entries[i].callback = nullptr;
                if (cb) cb();
                if (!get(id)) return true;
                if (!t.entries[i].callback) t.entries[i].callback = std::move(cb);
            }
        }
        done = run >= sequence_length(t);
    } else {
        int loopIndex = 0;
        float frac = 1;
        bool infinite = t.loops < 0;
        int loops = std::max(1, t.loops);
        if (t.duration <= 0) {
            done = !infinite;
            loopIndex = loops - 1;
        } else if (infinite || run < t.duration * float(loops)) {
            loopIndex = int(std::floor(run / t.duration));
            frac = (run - float(loopIndex) * t.duration) / t.duration;
            done = false;
        } else {
            loopIndex = loops - 1;
            done = true;
        }
        if (t.loopType == LoopType::Yoyo && (loopIndex % 2) == 1) frac = 1 - frac;
        float eased = evaluateEase(t.ease, frac);
        float progress = t.loopType == LoopType::Yoyo && (loopIndex % 2) == 1 ? 1 - frac : frac;
        apply(t, eased, t.loopType == LoopType::Incremental ? loopIndex : 0, done ? 1.0f : progress);
        if (!get(id)) return true; // a setter killed it
    }
    if (!call_kept(id, t.onUpdate)) return true;
    return done;
}

TweenData& value_tween(Object* owner, float* ptr, int components, glm::vec4 to, float duration) {
    TweenData& t = make(Kind::Value, duration);
    t.ptr = ptr;
    t.components = components;
    t.end = to;
    if (owner) {
        t.owner = owner->handle();
        t.hasOwner = true;
    }
    return t;
}

TweenData& transform_tween(Kind kind, Transform& tr, float duration) {
    TweenData& t = make(kind, duration);
    t.transform = &tr;
    t.owner = tr.gameObject().handle();
    t.hasOwner = true;
    return t;
}

} // namespace hl::tweendetail
