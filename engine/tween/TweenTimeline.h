#pragma once
// The tween pool and the timeline maths shared by Tween.cpp and TweenTimeline.cpp; not for other code.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace hl::tweendetail {

enum class Kind : uint8_t {
    Value,
    Custom,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    ShakePosition,
    ShakeRotation,
    Sequence,
    Interval
};

struct SequenceEntry {
    uint32_t child = 0; // a tween id, or 0 for a callback
    float start = 0;
    std::function<void()> callback;
    bool fired = false;
};

struct TweenData {
    uint32_t id = 0;
    uint16_t generation = 0; // of this slot; kept across reuse so old handles stay inert
    bool live = false;
    Kind kind = Kind::Value;
    ObjectHandle owner;
    bool hasOwner = false;
    Transform* transform = nullptr;
    float* ptr = nullptr;
    int components = 1;
    glm::vec4 start{0}, end{0};
    bool startGiven = false;
    bool relative = false;
    glm::quat qStart{1, 0, 0, 0}, qEnd{1, 0, 0, 0};
    glm::vec3 eulerEnd{0};
    bool eulerGiven = false;
    float duration = 0, delay = 0, time = 0;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool completed = false;
    uint32_t parent = 0; // driven by a sequence
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void(const glm::vec4&)> setter;
    // Shakes.
    glm::vec3 strength{0};
    int vibrato = 10;
    float randomness = 90;
    uint32_t rng = 1;
    // Sequences.
    std::vector<SequenceEntry> entries;
    float lastAppendStart = 0;
    float cursor = 0;
};

constexpr uint32_t kMaxSlots = 0x10000; // the low 16 bits of an id

struct Pool {
    std::deque<TweenData> items; // a deque: callbacks make tweens while others are being stepped
    std::vector<uint32_t> free;
    std::vector<uint32_t> order; // update order: creation order
    bool updating = false;
    Pool() {
        free.reserve(512);
        order.reserve(512);
    }
};

Pool& pool();
TweenData* get(uint32_t id);                // nullptr for a finished or killed tween
TweenData& make(Kind kind, float duration); // a fresh slot with a new id
void release(TweenData& t);                 // frees the slot and a sequence's children
float total_time(const TweenData& t);       // delay and loops included; infinite when looping forever
bool set_time(TweenData& t, float local);   // puts a tween at a time of its timeline; true when done
TweenData& value_tween(Object* owner, float* ptr, int components, glm::vec4 to, float duration);
TweenData& transform_tween(Kind kind, Transform& tr, float duration);
bool call_kept(uint32_t id, std::function<void()>& slot); // calls a callback that may kill its own tween
bool owner_alive(const TweenData& t);

} // namespace hl::tweendetail
