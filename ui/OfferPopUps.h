#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class UIManager;

// The rewarded-video offers: double diamonds before a run (never in the first four runs), the
// daily reward packages and the powerup-unlocked notice.
class OfferPopUps : public Component {
public:
    static constexpr int kRunsBeforeDoubleDiamonds = 4;

    void awake() override;

    // The next package is the first of the five not claimed today.
    bool isDailyRewardAdAvailable() const;
    // Opens the double-diamonds offer when it may be made; false when the ride goes straight on.
    bool offerDoubleDiamonds();
    void OnClickDoubleDiamonds();
    void OnClickDoubleDiamondsSkip();
    void showPowerupUnlockPopup();
    void OnClickRewards();

private:
    Ref<UIManager> screens_;
};

} // namespace hl
