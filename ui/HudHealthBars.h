#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class EnemySpawnManager;
class Scene;
class TrafficPooling;
class Transform;
namespace ui {
class Image;
class RectTransform;
} // namespace ui

// Health bars over the traffic and the sentients: a pool of HUD bars, each frame placed over the
// damaged vehicles on screen (nearest first as the pool allows). A vehicle at full health or
// wrecked shows none. Drawn with the HUD, so all of them cost no extra draw call.
class HudHealthBars : public Component {
public:
    // The game's data and services it reads, handed over by game/.
    Ref<EnemySpawnManager> enemySpawnManager;
    Ref<TrafficPooling> trafficPooling;

    struct Bar {
        Ref<ui::RectTransform> rect;
        Ref<ui::Image> fill;
    };
    std::vector<Bar> bars;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    float height = 2.2f;                        // units above the vehicle's origin
    static constexpr float kReach = 160;        // no bar beyond this depth
    static constexpr float kFullSizeDepth = 25; // nearer than this the bar is at full size

    void update() override;
    int shown() const { return shown_; }
    // Whether a vehicle with this share of its health shows a bar.
    static bool showsBar(float share) { return share > 0 && share < 1; }

private:
    bool place(const Transform& vehicle, float share);
    int shown_ = 0;
};

// The pool on the HUD panel (called by the HUD's builder).
void buildHudHealthBars(Scene& scene, Transform& panel);

} // namespace hl
