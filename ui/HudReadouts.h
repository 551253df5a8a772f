#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

namespace hl {

class Player;
namespace ui {
class Text;
} // namespace ui

// The number texts of a run, formatted into the text's own reserved buffer: no allocation per frame.
class Speedometer : public Component {
public:
    Ref<ui::Text> kmh; // found on the same object when not authored
    Ref<Player> player;
    float multiplier = 3.6f; // speed units (metres a second) to KM/H
    int speed = -1;          // the value shown last

    void awake() override;
    void update() override;
    // Forward speed in KM/H, truncated; reversing shows 0.
    static int kmhOf(float forwardSpeed, float multiplier);
};

class DistanceTravelled : public Component {
public:
    Ref<ui::Text> dt;
    Ref<Player> player;

    void awake() override;
    void update() override;

private:
    int shown_ = -1;
};

// The frame-rate readout: frame time and rate in the corner, only in a run and only while the
// developer overlay is open.
class FPSDisplay : public Component {
public:
    Ref<ui::Text> label;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    float deltaTime = 1.0f / 60;
    static inline bool shown = false; // the developer overlay sets it

    void awake() override;
    void update() override;
    // "16.7 ms (60 fps)" into out.
    static void format(float deltaTime, char* out, int capacity);
};

} // namespace hl
