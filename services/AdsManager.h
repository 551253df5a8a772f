#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "services/AdService.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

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
const char* adTypeName(AdType t);

// What a video's end grants or declines. The ad gateway sits below the data store, the bike and
// the screens, so the scene assembly connects these to them; an unconnected one does nothing.
struct AdRewards {
    std::function<void()> doubleDiamonds, doubleDiamondsDeclined;
    std::function<void(int package)> dailyReward;
    std::function<void()> revive, reviveDeclined;
    std::function<void()> freeUpgrade, freeUpgradeDeclined;
    std::function<void()> interstitialEnded;
    // A placement became ready: the reward dot and the rewards screen refresh.
    std::function<void()> adReady;
};

// The game's single gateway to the advertising service. In the desktop editor every ad is ready
// and a shown ad rewards at once; on phones it asks the ad service and rewards when the video
// ends, or runs the fallback of a skipped or failed video.
class AdsManager : public Component, public GlobalInstance<AdsManager, "AdsManager">, public AdServiceListener {
public:
    // Authored.
    bool testMode = false;
    bool debug = false;
    std::string IOSGameID, AndroidGameID; // configuration
    std::string placementDoubleDiamonds = "DoubleDiamonds";
    std::string placementDailyRewardPackage1 = "DailyReward1", placementDailyRewardPackage2 = "DailyReward2",
                placementDailyRewardPackage3 = "DailyReward3", placementDailyRewardPackage4 = "DailyReward4",
                placementDailyRewardPackage5 = "DailyReward5";
    std::string placementReviveMe = "ReviveMe";
    std::string placementFreeUpgrade = "freeUpgrade";
    std::string placementInterstitial = "video";
    AdRewards rewards;

    // The service to talk to on phones; not owned, it outlives the manager. Without one nothing is ready.
    void setService(AdService* service) { service_ = service; }
    AdService* service() const { return service_; }

    void start() override; // the instance is set on the first frame, not at creation
    void onDestroy() override;

    bool IsAdReady(AdType adType);
    void ShowAd(AdType adType);
    // The placement of `adType` on the service's network ("" for another network).
    const std::string& getAdID(AdType adType) const;
    const std::string& getAdID(AdType adType, const std::string& network) const;
    void AdLog(const std::string& log) const;

    // The service's callbacks.
    void OnUnityAdsReady(const std::string& placementId) override;
    void OnUnityAdsDidError(const std::string&) override {}
    void OnUnityAdsDidStart(const std::string&) override {}
    void OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) override;

    // Rewards.
    void giveDoubleDiamondReward();
    void giveDailyReward(int package);
    void giveReviveReward();
    void giveFreeUpgradeReward();

    // The standard ad-skip event, for the offers' own skip buttons.
    static void adSkipEvent(AdType adType);

    // What the dump shows.
    bool initialised() const { return initialised_; }
    const std::vector<std::string>& shown() const { return shown_; }
    const std::map<std::string, int>& loadRequests() const { return loadRequests_; }
    // A video is on screen: another show waits until it has ended.
    bool showing() const { return !showingPlacement_.empty(); }

private:
    AdService* service_ = nullptr;
    bool initialised_ = false;
    std::vector<std::string> shown_;
    std::map<std::string, int> loadRequests_;
    std::string showingPlacement_;
    const char* networkName() const;
    void adEvent(const char* event, const std::string& placementId) const;
    void declined(const std::string& placementId);
};

} // namespace hl
