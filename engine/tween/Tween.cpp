/*
 * Implements the tween handles, the factory functions and the frame step. Tweens live in a shared
 * pool and a Tween holds just an id, looked up again on each call, so setters on a finished tween
 * do nothing. Factories fill in a pool entry; update then advances the top-level tweens through
 * set_time, and a sequence drives its own children. Callbacks may kill or create tweens, so an
 * entry has to be fetched again after any step that can run one.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenTimeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"

#include <cmath>
#include <deque>
#include <vector>

namespace hl {
using namespace tweendetail;

// --- handle ------------------------------------------------------------------------------------

Tween& Tween::setEase(Ease ease) {
    if (auto* t = get(id_)) t->ease = ease;
    return *this;
}
Tween& Tween::setDelay(float s) {
    if (auto* t = get(id_)) t->delay = std::max(0.0f, s);
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto* t = get(id_)) {
        // Zero loops would mean no play at all, so it counts as one; negative values pass through
        // for endless play.
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}
Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* t = get(id_)) t->unscaled = unscaled;
    return *this;
}
Tween& Tween::setRelative(bool relative) {
    if (auto* t = get(id_)) t->relative = relative;
    return *this;
}
Tween& Tween::from(const glm::vec4& value) {
    if (auto* t = get(id_)) {
        t->start = value;
        t->startGiven = true;
    }
    return *this;
}
Tween& Tween::onComplete(std::function<void()> cb) {
    if (auto* t = get(id_)) t->onComplete = std::move(cb);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> cb) {
    if (auto* t = get(id_)) t->onUpdate = std::move(cb);
    return *this;
}
bool Tween::isActive() const { return get(id_) != nullptr; }
bool Tween::isPlaying() const {
    auto* t = get(id_);
    return t && t->started && !t->completed;
}
float Tween::elapsed() const {
    auto* t = get(id_);
    return t ? t->time : 0;
}
float Tween::duration() const {
    auto* t = get(id_);
    return t ? t->duration : 0;
}

void Tween::kill(bool complete) {
    TweenData* t = get(id_);
    if (!t) return;
    if (complete && owner_alive(*t)) {
        float total = total_time(*t);
        // An endless tween has no end to jump to, so its values stay where they are, but
        // onComplete still runs.
        if (std::isfinite(total)) set_time(*t, total);
        t = get(id_);
        if (!t) return; // its own callbacks killed it
        if (t->onComplete) {
            // The callback is moved out and the entry released before the call, so the callback
            // already sees this tween as ended and nothing touches the entry afterwards.
            auto cb = std::move(t->onComplete);
            release(*t);
            cb();
            return;
        }
    }
    release(*t);
}

static Tween& add_entry(Tween& self, uint32_t seqId, Tween child, float at) {
    TweenData* s = get(seqId);
    TweenData* c = get(child.id());
    if (!s || s->kind != Kind::Sequence || !c) return self;
    // A tween plays in one sequence only, and a sequence never inside itself.
    bool cycle = c->parent != 0;
    // Climbs from the sequence through its parents looking for the child. If B already plays
    // inside A, appending A to B finds A one step up and is refused; otherwise each would drive
    // the other without end.
    for (uint32_t up = seqId; up && !cycle; up = get(up) ? get(up)->parent : 0)
        cycle = up == child.id();
    if (cycle) {
        Log::error("tween: a tween already in a sequence, or the sequence itself, cannot be added to it");
        return self;
    }
    c->parent = seqId;
    s->entries.push_back({child.id(), at, nullptr, false});
    s->lastAppendStart = at; // join plays with whatever was added last
    // Only a child that ends later moves the cursor: after a 1 s append, joining 0.5 s leaves it
    // at 1 and joining 2 s moves it to 2. The length is read now, so set the child's delay and
    // loops before adding it.
    s->cursor = std::max(s->cursor, at + total_time(*c));
    return self;
}

Tween& Tween::append(Tween child) {
    TweenData* s = get(id_);
    return s ? add_entry(*this, id_, child, s->cursor) : *this;
}
Tween& Tween::join(Tween child) {
    TweenData* s = get(id_);
    return s ? add_entry(*this, id_, child, s->lastAppendStart) : *this;
}
Tween& Tween::insert(float at, Tween child) { return add_entry(*this, id_, child, at); }
Tween& Tween::appendInterval(float seconds) {
    if (get(id_)) {
        TweenData& gap = make(Kind::Interval, seconds);
        uint32_t gapId = gap.id;
        // The gap is a child like the others, so a join after it starts together with the gap and
        // not with the tween before it.
        add_entry(*this, id_, Tween(gapId), get(id_)->cursor);
    }
    return *this;
}
Tween& Tween::appendCallback(std::function<void()> cb) {
    if (TweenData* s = get(id_)) {
        // Child id 0 marks a pure callback. It takes no time, so the cursor stays and the next
        // append starts at the same moment.
        s->entries.push_back({0, s->cursor, std::move(cb), false});
        s->lastAppendStart = s->cursor;
    }
    return *this;
}
Tween& Tween::insertCallback(float at, std::function<void()> cb) {
    if (TweenData* s = get(id_)) {
        s->entries.push_back({0, at, std::move(cb), false});
        s->lastAppendStart = at;
    }
    return *this;
}

// --- factory and stepping ----------------------------------------------------------------------

Tween Tweens::to(Object* owner, float* v, float to, float d) {
    return Tween(value_tween(owner, v, 1, {to, 0, 0, 0}, d).id);
}
Tween Tweens::to(Object* owner, glm::vec2* v, glm::vec2 to, float d) {
    // The vector is passed as a pointer to its first float plus a count; the target is padded with
    // zeros to four components.
    return Tween(value_tween(owner, &v->x, 2, {to, 0, 0}, d).id);
}
Tween Tweens::to(Object* owner, glm::vec3* v, glm::vec3 to, float d) {
    return Tween(value_tween(owner, &v->x, 3, {to, 0}, d).id);
}
Tween Tweens::to(Object* owner, glm::vec4* v, glm::vec4 to, float d) {
    return Tween(value_tween(owner, &v->x, 4, to, d).id);
}

Tween Tweens::custom(Object* owner, glm::vec4 from, glm::vec4 to, float d,
                     std::function<void(const glm::vec4&)> setter) {
    TweenData& t = make(Kind::Custom, d);
    t.start = from;
    // There is no pointer to read a current value from, so the start has to count as given.
    t.startGiven = true;
    t.end = to;
    t.setter = std::move(setter);
    if (owner) {
        t.owner = owner->handle();
        t.hasOwner = true;
    }
    return Tween(t.id);
}

Tween Tweens::move(Transform& tr, glm::vec3 to, float d) {
    auto& t = transform_tween(Kind::Position, tr, d);
    t.end = glm::vec4(to, 0);
    return Tween(t.id);
}
Tween Tweens::moveLocal(Transform& tr, glm::vec3 to, float d) {
    auto& t = transform_tween(Kind::LocalPosition, tr, d);
    t.end = glm::vec4(to, 0);
    return Tween(t.id);
}
Tween Tweens::scale(Transform& tr, glm::vec3 to, float d) {
    auto& t = transform_tween(Kind::LocalScale, tr, d);
    t.end = glm::vec4(to, 0);
    return Tween(t.id);
}
Tween Tweens::rotate(Transform& tr, glm::vec3 eulerTo, float d) {
    auto& t = transform_tween(Kind::Rotation, tr, d);
    // Angles are stored as given and flagged, whereas rotateQuat stores its target as a quaternion
    // in qEnd.
    t.eulerEnd = eulerTo;
    t.eulerGiven = true;
    return Tween(t.id);
}
Tween Tweens::rotateLocal(Transform& tr, glm::vec3 eulerTo, float d) {
    auto& t = transform_tween(Kind::LocalRotation, tr, d);
    t.eulerEnd = eulerTo;
    t.eulerGiven = true;
    return Tween(t.id);
}
Tween Tweens::rotateQuat(Transform& tr, glm::quat to, float d, bool local) {
    auto& t = transform_tween(local ? Kind::LocalRotation : Kind::Rotation, tr, d);
    t.qEnd = to;
    return Tween(t.id);
}
Tween Tweens::shakePosition(Transform& tr, float d, glm::vec3 strength, int vibrato, float randomness) {
    auto& t = transform_tween(Kind::ShakePosition, tr, d);
    t.strength = strength;
    t.vibrato = std::max(1, vibrato);
    t.randomness = randomness;
    // Replaces the default ease so the shake advances evenly over its duration; a later setEase
    // still overrides it.
    t.ease = Ease::Linear;
    return Tween(t.id);
}
Tween Tweens::shakeRotation(Transform& tr, float d, glm::vec3 strength, int vibrato, float randomness) {
    auto& t = transform_tween(Kind::ShakeRotation, tr, d);
    t.strength = strength;
    t.vibrato = std::max(1, vibrato);
    t.randomness = randomness;
    t.ease = Ease::Linear;
    return Tween(t.id);
}
Tween Tweens::sequence() { return Tween(make(Kind::Sequence, 0).id); }
Tween Tweens::delayedCall(float seconds, std::function<void()> cb) {
    // The wait is an interval tween without an owner, so killAll for an object does not reach it;
    // keep the handle to cancel it.
    TweenData& t = make(Kind::Interval, seconds);
    t.onComplete = std::move(cb);
    return Tween(t.id);
}

void Tweens::update(float dt, float unscaledDt) {
    auto& p = pool();
    // Tweens made during this update start next frame. killAll() from a callback leaves the list
    // alone while this loop walks it.
    p.updating = true;
    // The count is fixed before the loop, and indices are used because callbacks may add to the
    // list while it is walked.
    const size_t n = p.order.size();
    for (size_t i = 0; i < n; i++) {
        TweenData* t = get(p.order[i]);
        // Children are stepped by their sequence; advancing them here as well would move them
        // twice per frame.
        if (!t || t->parent) continue;
        if (!owner_alive(*t)) {
            release(*t); // its object is gone: end quietly
            continue;
        }
        t->time += t->unscaled ? unscaledDt : dt;
        if (set_time(*t, t->time)) {
            t = get(p.order[i]);
            if (!t) continue;
            t->completed = true;
            auto cb = std::move(t->onComplete);
            // Checked again because callbacks run by set_time may have destroyed the owner since
            // the test above; its onComplete is then dropped.
            bool alive = owner_alive(*t);
            release(*t);
            if (cb && alive) cb();
        }
    }
    p.updating = false;
    // Dead ids are removed only after the walk, so positions do not shift under the loop.
    std::erase_if(p.order, [](uint32_t id) { return get(id) == nullptr; });
}

int Tweens::killAll(Object* owner, bool complete) {
    // A null owner matches nothing; it does not select the tweens that have no owner.
    if (!owner) return 0;
    auto& p = pool();
    int n = 0;
    for (size_t i = 0; i < p.order.size(); i++) {
        TweenData* t = get(p.order[i]);
        // Tweens inside a sequence are passed over even when this object owns them, and they are
        // not counted.
        if (t && !t->parent && t->hasOwner && t->owner == owner->handle()) {
            Tween(t->id).kill(complete);
            n++;
        }
    }
    return n;
}

void Tweens::killAll() {
    auto& p = pool();
    for (size_t i = 0; i < p.order.size(); i++)
        if (TweenData* t = get(p.order[i])) {
            t->live = false;
            // Dropping the callbacks without calling them frees what they captured; onComplete
            // does not run here.
            t->onComplete = nullptr;
            t->setter = nullptr;
            t->onUpdate = nullptr;
            // The low 16 bits of an id are its slot. A slot whose generation has reached 0xFFFF is
            // retired, because wrapping round could make an old handle match a new tween.
            if (t->generation != 0xFFFF) p.free.push_back(p.order[i] & 0xFFFF);
        }
    if (!p.updating) p.order.clear();
}

int Tweens::activeCount() {
    int n = 0;
    for (auto id : pool().order)
        if (TweenData* t = get(id); t && !t->parent) n++;
    return n;
}

} // namespace hl
