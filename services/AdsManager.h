#pragma once
#include "engine/core/Component.h"

namespace hl {

enum class AdType {
    DoubleDiamonds = 0,
    DailyRewardPackage1 = 1,
    DailyRewardPackage2 = 2,
    DailyRewardPackage3 = 3,
    DailyRewardPackage4 = 4,
    DailyRewardPackage5 = 5,
    ReviveMe = 6,
    FreeUpgrade = 7,
    Interstitial = 8,
};

// The gateway to the advertising service. Until that service is wired in, only readiness exists:
// every ad counts as ready in the desktop editor, none elsewhere.
class AdsManager : public Component {
public:
    static AdsManager* Instance();

    void start() override; // the instance is set on the first frame, not at creation
    void onDestroy() override;

    bool IsAdReady(AdType adType) const;
};

} // namespace hl
