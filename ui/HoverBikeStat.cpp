// The stat bars: each frame the selected bike's current value and its best reachable one.
#include "ui/HoverBikeStat.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "progression/InGameData.h"

namespace hl {

namespace {
constexpr float kMarkOffset = 0.02f; // the mark sits just past the end of the best value
} // namespace

void HoverBikeStat::awake() {
    // A slider that is already set is kept.
    if (!slider) slider.reset(getComponent<ui::Slider>());
}

void HoverBikeStat::show(float fill, float mark) {
    if (slider) slider->setValue(fill, false);
    // Equal left and right anchors pin the mark to one point across the bar, while 0 to 1 spans
    // its full height.
    if (maxUpgradeMark) maxUpgradeMark->setAnchors({mark, 0}, {mark, 1});
}

void HoverBikeStat::update() {
    const InGameData* s = inGameData.get();
    // An empty range would make normalize divide by zero.
    if (!s || max == min) return;
    auto bar = [&](float current, float best) {
        // With a range of 50 to 150, a current value of 100 and a best of 140 give a fill of 0.5
        // and a mark at 0.92.
        show(normalize(current, min, max), normalize(best, min, max) + kMarkOffset);
    };
    switch (ID) {
    case 0: bar(s->getAccelerationValue(Level::current), s->getAccelerationValue(Level::max)); break;
    case 1: bar(s->getSpeedValue(Level::current), s->getSpeedValue(Level::max)); break;
    case 3: bar(s->getBrakeValue(Level::current), s->getBrakeValue(Level::max)); break;
    case 4:
        // Radius and speed share one bar, so min and max must cover their sum.
        bar(s->getTurnRadiusValue(Level::current) + s->getTurnSpeedValue(Level::current),
            s->getTurnRadiusValue(Level::max) + s->getTurnSpeedValue(Level::max));
        break;
    case 6: bar(s->getFuelValue(Level::current), s->getFuelValue(Level::max)); break;
    case 7: bar(s->getHealthValue(Level::current), s->getHealthValue(Level::max)); break;
    // Armor counts levels from 0, so level 1 with max 4 fills (1 + 1) / 4 = 0.5. The best is
    // always the full bar.
    case 8: show(float(s->getCurrentArmorLevel() + 1) / max, 1 + kMarkOffset); break;
    case 9: bar(s->getBulletDamageValue(Level::current), s->getBulletDamageValue(Level::max)); break;
    case 10: bar(s->getBurstTimeValue(Level::current), s->getBurstTimeValue(Level::max)); break;
    case 11:
        // With a range of 0 to 10, a current 8 fills 0.2 and a best 2 puts the mark at 0.82.
        show(1 - normalize(s->getHeatSinkValue(Level::current), min, max),
             1 - normalize(s->getHeatSinkValue(Level::max), min, max) + kMarkOffset);
        break;
    default: break; // 2 and 5 have no stat
    }
}

} // namespace hl
