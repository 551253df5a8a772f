#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <glm/vec4.hpp>

namespace hl {

class AudioSource;
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui

// The wanted level: its number, a row of chevrons lit up to it, and a pulse of the row (with a
// sound when sound is on) each time it changes.
class HudWantedLevel : public Component {
public:
    static constexpr int kChevrons = 5;
    Ref<ui::Text> heat;
    Ref<GameObject> heatIcon; // the row that pulses
    std::array<Ref<ui::Image>, kChevrons> chevrons;
    Ref<AudioSource> heatAS;
    float tweenTime = 0.25f;
    float pulseScale = 2; // the row's size at the top of the pulse
    glm::vec4 litColor{1.0f, 0.18f, 0.53f, 1}, unlitColor{1, 1, 1, 0.18f};

    void awake() override;
    void displayHeat(int h);
    int shown() const { return shown_; }
    int pulses() const { return pulses_; }

private:
    int shown_ = -1;
    int pulses_ = 0;
};

} // namespace hl
