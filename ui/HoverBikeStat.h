#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class InGameData;

namespace ui {
class RectTransform;
class Slider;
} // namespace ui

// A bar of the selected bike's stat: its current value against the best one upgrades can reach
// (the mark). Heat sink is drawn inverted, since less is better.
class HoverBikeStat : public Component {
public:
    // Handed over by game/.
    Ref<InGameData> inGameData;

    // Authored.
    int ID = 0;
    float min = 0, max = 1; // the value range of the bar
    Ref<ui::RectTransform> maxUpgradeMark;
    // Taken from the same object when the component is created.
    Ref<ui::Slider> slider;

    void awake() override;
    void update() override;

    static float normalize(float value, float min, float max) { return (value - min) / (max - min); }

private:
    void show(float fill, float mark);
};

} // namespace hl
