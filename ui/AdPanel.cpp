/*
 * Plays a timed panel whose whole state hangs on placement_: non-empty means playing. show() fills
 * it and resets the clock, update() advances the stripes, bar and countdown, and end() clears it
 * and reports through onEnded, whether time ran out or the close button was pressed.
 */
#include "ui/AdPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace hl {

namespace {
constexpr const char* kInterstitial = "video";
}

void AdPanel::awake() {
    if (countdown) countdown->text.reserve(sizeof buf_);
    if (panel) panel->setActive(false);
}

// Each video shows the next bike of the catalogue.
void AdPanel::show(const std::string& placement, float duration) {
    placement_ = placement;
    duration_ = duration;
    elapsed_ = 0;
    // No second shown yet, so the first update() writes the countdown.
    shownSecond_ = -1;
    if (InGameData* store = inGameData.get(); store && !store->hoverBikeUpgrades.empty()) {
        const auto& bikes = store->hoverBikeUpgrades;
        // A copy, because the name is upper-cased in place. With 3 bikes the counter gives 0, 1,
        // 2, 0.
        std::string name = bikes[size_t(nextBike_++) % bikes.size()].name;
        for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
        if (bikeName) bikeName->text = name;
    }
    if (headline) headline->text = placement == kInterstitial ? "NOW IN THE GARAGE" : "WATCH TO EARN YOUR REWARD";
    if (progress) progress->fillAmount = 0;
    if (panel) panel->setActive(true);
    update();
}

// Real time: the game behind may be paused or halted.
void AdPanel::update() {
    if (!playing()) return;
    const float dt = Time::unscaledDeltaTime();
    elapsed_ += dt;
    for (auto& s : stripes)
        if (s) {
            s->anchoredPosition.y -= kStripeSpeed * dt;
            // Adding the span keeps the overshoot: with a span of 1400, -710 becomes 690.
            if (s->anchoredPosition.y < -stripeSpan / 2) s->anchoredPosition.y += stripeSpan;
        }
    if (progress) progress->fillAmount = duration_ > 0 ? std::fmin(elapsed_ / duration_, 1.0f) : 1;
    // Rounded up, so 4.98 s left still reads 5.
    const int left = int(std::ceil(duration_ - elapsed_));
    if (left != shownSecond_ && countdown) {
        shownSecond_ = left;
        std::snprintf(buf_, sizeof buf_, "%d", left < 0 ? 0 : left);
        countdown->text.assign(buf_);
    }
    if (elapsed_ >= duration_) end(true);
}

void AdPanel::OnClickCloseAd() {
    if (playing()) end(false);
}

void AdPanel::end(bool finished) {
    std::string placement;
    // Emptied before the callback, so playing() is already false there and a show() made from it
    // is not wiped afterwards.
    placement.swap(placement_);
    if (panel) panel->setActive(false);
    if (onEnded) onEnded(placement, finished);
}

} // namespace hl
