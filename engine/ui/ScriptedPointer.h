#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {
class Scene;
}

namespace hl::ui {

class UiSystem;

// Presses of the automation script, fed into Input a frame at a time so they take the same route
// as real ones: the mouse on the desktop, finger 0 when the mouse stands in for touches.
// A click presses at the target's centre one frame and releases the next; a drag presses, moves
// over the given unscaled seconds and releases on the frame after it arrives.
class ScriptedPointer {
public:
    ScriptedPointer() { queue_.reserve(16); }

    void click(GameObject& target);
    // delta in canvas units (reference pixels), turned into screen pixels by the canvas scale.
    void drag(GameObject& target, glm::vec2 delta, float seconds);
    // One frame of the gesture at the head of the queue; the UI's update calls it.
    void step(UiSystem& ui, Scene& scene);
    bool busy() const { return head_ < queue_.size(); }
    void clear();

private:
    struct Gesture {
        Ref<GameObject> target;
        glm::vec2 delta{0};
        float seconds = 0;
    };
    enum class Stage { Press, Move, Release };
    void feed(glm::vec2 pos, int phase); // 0 down, 1 move, 2 up

    std::vector<Gesture> queue_;
    size_t head_ = 0;
    Stage stage_ = Stage::Press;
    float elapsed_ = 0;
    glm::vec2 from_{0}, to_{0};
};

} // namespace hl::ui
