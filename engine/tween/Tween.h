#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a running tween or sequence. Settings are chained: tween.setEase(...).setDelay(...).
// A handle to a finished or killed tween is inert.
class Tween {
public:
    Tween() = default;
    explicit Tween(uint32_t id) : id_(id) {}
    uint32_t id() const { return id_; }

    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    Tween& setLoops(int loops, LoopType type = LoopType::Restart); // -1: forever
    Tween& setUnscaled(bool unscaled = true);                      // runs while the game is paused
    Tween& setRelative(bool relative = true);                      // `to` is added to the start value
    Tween& from(const glm::vec4& value);                           // start here instead of the current value
    Tween& onComplete(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);

    bool isActive() const;
    bool isPlaying() const;
    // Ends the tween; with `complete` it jumps to its end value and calls onComplete.
    void kill(bool complete = false);
    float elapsed() const;
    float duration() const;

    // Sequences: children play one after another (append), together with the last one (join), or
    // at a given time (insert). Children must be fresh tweens; the sequence drives them.
    Tween& append(Tween child);
    Tween& join(Tween child);
    Tween& insert(float atTime, Tween child);
    Tween& appendInterval(float seconds);
    Tween& appendCallback(std::function<void()> callback);
    Tween& insertCallback(float atTime, std::function<void()> callback);

private:
    uint32_t id_ = 0;
};

// All tweens of the game, stepped once per frame by the engine after routines.
class Tweens {
public:
    // Values by pointer into a component; `owner` ends the tween quietly when destroyed.
    static Tween to(Object* owner, float* value, float to, float duration);
    static Tween to(Object* owner, glm::vec2* value, glm::vec2 to, float duration);
    static Tween to(Object* owner, glm::vec3* value, glm::vec3 to, float duration);
    static Tween to(Object* owner, glm::vec4* value, glm::vec4 to, float duration);
    // A value through a setter, from `from` to `to` (1-4 components used as the setter wants).
    static Tween custom(Object* owner, glm::vec4 from, glm::vec4 to, float duration,
                        std::function<void(const glm::vec4&)> setter);

    static Tween move(Transform& t, glm::vec3 to, float duration);      // world position
    static Tween moveLocal(Transform& t, glm::vec3 to, float duration); // local position
    static Tween scale(Transform& t, glm::vec3 to, float duration);     // local scale
    static Tween rotate(Transform& t, glm::vec3 eulerTo, float duration);       // world, along the shorter way
    static Tween rotateLocal(Transform& t, glm::vec3 eulerTo, float duration);  // local
    static Tween rotateQuat(Transform& t, glm::quat to, float duration, bool local = false);
    // Shakes around the position or rotation at the start; back there at the end.
    static Tween shakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90);
    static Tween shakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90);
    static Tween sequence();
    static Tween delayedCall(float seconds, std::function<void()> callback);

    static void update(float deltaTime, float unscaledDeltaTime);
    static int killAll(Object* owner, bool complete = false); // returns how many
    static void killAll();
    static int activeCount();
};

} // namespace hl
