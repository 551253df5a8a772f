#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class AdsManager;
class InGameData;
class RunFlow;
class ScreenSwitch;

// The double-diamonds offer before a run (never in the first four runs) and the powerup-unlocked
// notice. The offer's reward and its skip act only while the offer is open, once.
class OfferPopUps : public Component {
public:
    static constexpr int kRunsBeforeDoubleDiamonds = 4;

    // The game's data and services it reads, handed over by game/.
    Ref<InGameData> inGameData;
    Ref<AdsManager> adsManager;

    // Handed over by game/.
    Ref<ScreenSwitch> screens;
    Ref<RunFlow> runFlow;

    void awake() override;

    // Opens the double-diamonds offer when it may be made; false when the ride goes straight on.
    bool offerDoubleDiamonds();
    bool doubleDiamondsOffered() const { return doubleDiamondsOpen_; }
    void OnClickDoubleDiamonds();
    void OnClickDoubleDiamondsSkip();
    // The video's end: watched, the run's diamonds count twice; skipped or failed, the run starts
    // as from the skip button, without its event.
    void giveDoubleDiamondReward() { endDoubleDiamonds(2); }
    void doubleDiamondsDeclined() { endDoubleDiamonds(1); }
    void showPowerupUnlockPopup();

private:
    bool doubleDiamondsOpen_ = false;
    void endDoubleDiamonds(float multiplier);
};

} // namespace hl
