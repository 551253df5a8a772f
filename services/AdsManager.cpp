/*
 * Shows ad videos by placement and turns the end of each into a reward or a declined offer. start
 * registers the instance and, outside the editor, initialises the service. Callers ask IsAdReady,
 * then ShowAd; the result arrives in OnUnityAdsDidFinish, which ShowAd calls itself where no video
 * can play. That method frees the showing slot and calls the matching hook in rewards, any of
 * which may be unset. showingPlacement_ is the shared state that holds back a second video until
 * the first has finished.
 */
#include "services/AdsManager.h"

#include "engine/core/Dump.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "services/CustomAnalytics.h"

namespace hl {

namespace {
constexpr size_t kShownKept = 256; // the dump's list of shown placements keeps the latest
// Needs static storage because getAdID returns a reference to it when the network does not match.
const std::string kNoPlacement;
constexpr const char* kAdServiceNetwork = "unity";
} // namespace

const char* showResultName(ShowResult r) {
    switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enum, which then reads as a failure.
    return "Failed";
}

// Compares with showResultName, so both directions share one set of words. The match is exact, and
// `out` keeps its old value when none fits.
bool parseShowResult(const std::string& word, ShowResult& out) {
    for (ShowResult r : {ShowResult::Failed, ShowResult::Skipped, ShowResult::Finished})
        if (word == showResultName(r)) {
            out = r;
            return true;
        }
    return false;
}

const char* adTypeName(AdType t) {
    switch (t) {
    case AdType::DoubleDiamonds: return "DoubleDiamonds";
    case AdType::DailyRewardPackage1: return "DailyRewardPackage1";
    case AdType::DailyRewardPackage2: return "DailyRewardPackage2";
    case AdType::DailyRewardPackage3: return "DailyRewardPackage3";
    case AdType::DailyRewardPackage4: return "DailyRewardPackage4";
    case AdType::DailyRewardPackage5: return "DailyRewardPackage5";
    case AdType::ReviveMe: return "ReviveMe";
    case AdType::FreeUpgrade: return "FreeUpgrade";
    case AdType::Interstitial: return "Interstitial";
    }
    return "Interstitial";
}

void AdsManager::start() {
    registerInstance(this);
    // Set before initialize, so a callback made during that call already has its listener.
    if (service_) service_->setListener(this);
    // Only the phone builds talk to the ad service.
    if (service_ && !Application::isEditor()) {
        const bool ios = Application::platform() == RuntimePlatform::IPhonePlayer;
        service_->initialize(ios ? IOSGameID : AndroidGameID, testMode);
        // Records that initialisation was requested, not that the service has confirmed it.
        initialised_ = true;
    }
    // The lambda captures nothing and looks the instance up at each dump, so it holds no pointer
    // to a destroyed manager.
    DumpRegistry::add("ads", [](Json& section) {
        AdsManager* ads = AdsManager::MaybeInstance();
        if (!ads) return;
        section["initialised"] = ads->initialised();
        section["shown"] = ads->shown();
        Json loads = Json::object();
        for (const auto& [placement, n] : ads->loadRequests()) loads[placement] = n;
        section["loadRequests"] = loads;
    });
}

void AdsManager::onDestroy() {
    // A duplicate that never became the registered instance must not take away the live one's
    // listener and dump section.
    if (!isRegisteredInstance(this)) return;
    unregisterInstance(this);
    if (service_) service_->setListener(nullptr);
    DumpRegistry::remove("ads");
}

const std::string& AdsManager::getAdID(AdType adType) const {
    switch (adType) {
    case AdType::DoubleDiamonds: return placementDoubleDiamonds;
    case AdType::DailyRewardPackage1: return placementDailyRewardPackage1;
    case AdType::DailyRewardPackage2: return placementDailyRewardPackage2;
    case AdType::DailyRewardPackage3: return placementDailyRewardPackage3;
    case AdType::DailyRewardPackage4: return placementDailyRewardPackage4;
    case AdType::DailyRewardPackage5: return placementDailyRewardPackage5;
    case AdType::ReviveMe: return placementReviveMe;
    case AdType::FreeUpgrade: return placementFreeUpgrade;
    default: return placementInterstitial;
    }
}

const std::string& AdsManager::getAdID(AdType adType, const std::string& network) const {
    return network == networkName() ? getAdID(adType) : kNoPlacement;
}

const char* AdsManager::networkName() const { return service_ ? service_->network() : kAdServiceNetwork; }

void AdsManager::AdLog(const std::string& log) const {
    if (debug) Log::info("ads: %s", log.c_str());
}

// A placement that is not ready is asked to load, so it may be ready next time.
bool AdsManager::IsAdReady(AdType adType) {
    // The editor needs no loaded video, since ShowAd finishes there at once.
    if (Application::isEditor()) return true;
    if (!service_ || !initialised_) return false;
    const std::string& placement = getAdID(adType);
    if (service_->isReady(placement)) return true;
    loadRequests_[placement]++;
    service_->load(placement);
    return false;
}

void AdsManager::ShowAd(AdType adType) {
    const std::string& placement = getAdID(adType);
    // One video at a time: a second press while one plays would pay twice.
    if (showing()) {
        AdLog("Not showing " + std::string(adTypeName(adType)) + ": " + showingPlacement_ + " is on screen");
        return;
    }
    AdLog(std::string("Showing ") + adTypeName(adType));
    // At 256 entries the oldest goes first, so the 257th show drops the first.
    if (shown_.size() >= kShownKept) shown_.erase(shown_.begin());
    // Listed before it is known whether a video can play, so shows that fail below are in the list
    // too.
    shown_.push_back(placement);
    if (Application::isEditor()) {
        // The reward hook runs before ShowAd returns here, as the declined one does in the failure
        // case below; callers must have their state ready before the call.
        OnUnityAdsDidFinish(placement, ShowResult::Finished);
        return;
    }
    if (!service_ || !initialised_) {
        OnUnityAdsDidFinish(placement, ShowResult::Failed);
        return;
    }
    adEvent("ad_start", placement);
    // Set before show, because the service may finish inside that call. Set afterwards, the
    // placement would stay marked with no callback left to clear it, and every later ShowAd would
    // be refused.
    showingPlacement_ = placement;
    service_->show(placement);
}

void AdsManager::adEvent(const char* event, const std::string& placementId) const {
    CustomAnalytics::record(Json{{"event", event},
                                 {"rewarded", placementId != placementInterstitial},
                                 {"network", networkName()},
                                 {"placement", placementId}});
}

// Static so that a skip is recorded even with no manager; the ad type's name then stands in for
// the placement id.
void AdsManager::adSkipEvent(AdType adType) {
    if (AdsManager* ads = MaybeInstance())
        ads->adEvent("ad_skip", ads->getAdID(adType));
    else
        CustomAnalytics::record(Json{{"event", "ad_skip"},
                                     {"rewarded", adType != AdType::Interstitial},
                                     {"network", kAdServiceNetwork},
                                     {"placement", adTypeName(adType)}});
}

void AdsManager::OnUnityAdsReady(const std::string&) {
    if (rewards.adReady) rewards.adReady();
}

void AdsManager::OnUnityAdsDidFinish(const std::string& placementId, ShowResult result) {
    // Cleared before any hook runs, so a hook may itself show the next video.
    showingPlacement_.clear();
    if (result != ShowResult::Finished) {
        // Only a skipped interstitial is recorded here; a skipped rewarded video and any failure
        // send no event from this method.
        if (result == ShowResult::Skipped && placementId == placementInterstitial) adEvent("ad_skip", placementId);
        declined(placementId);
        return;
    }
    adEvent("ad_complete", placementId);
    if (placementId == placementDoubleDiamonds) {
        giveDoubleDiamondReward();
    } else if (placementId == placementReviveMe) {
        giveReviveReward();
    } else if (placementId == placementFreeUpgrade) {
        giveFreeUpgradeReward();
    } else if (placementId == placementInterstitial) {
        // Finished, skipped and failed interstitials all reach this same hook, so whatever waits
        // on one can go on.
        if (rewards.interstitialEnded) rewards.interstitialEnded();
    } else {
        const std::string* daily[] = {&placementDailyRewardPackage1, &placementDailyRewardPackage2,
                                      &placementDailyRewardPackage3, &placementDailyRewardPackage4,
                                      &placementDailyRewardPackage5};
        // The array counts from 0 and packages from 1: a match at n = 2 gives package 3. An id
        // that matches none gives nothing.
        for (int n = 0; n < 5; ++n)
            if (placementId == *daily[n]) giveDailyReward(n + 1);
    }
}

// A skipped or failed video grants nothing; the offer it was for ends as its own skip would.
void AdsManager::declined(const std::string& placementId) {
    // Daily packages have no branch, so declining one calls no hook.
    if (placementId == placementDoubleDiamonds) {
        if (rewards.doubleDiamondsDeclined) rewards.doubleDiamondsDeclined();
    } else if (placementId == placementReviveMe) {
        if (rewards.reviveDeclined) rewards.reviveDeclined();
    } else if (placementId == placementFreeUpgrade) {
        if (rewards.freeUpgradeDeclined) rewards.freeUpgradeDeclined();
    } else if (placementId == placementInterstitial) {
        if (rewards.interstitialEnded) rewards.interstitialEnded();
    }
}

void AdsManager::giveDoubleDiamondReward() {
    if (rewards.doubleDiamonds) rewards.doubleDiamonds();
}

// The claim itself (today's date, the amount, the save) is the data store's and the rewards
// screen's; a package outside 1-5 only refreshes them.
void AdsManager::giveDailyReward(int package) {
    if (rewards.dailyReward) rewards.dailyReward(package);
}

void AdsManager::giveReviveReward() {
    if (rewards.revive) rewards.revive();
}

void AdsManager::giveFreeUpgradeReward() {
    if (rewards.freeUpgrade) rewards.freeUpgrade();
}

} // namespace hl
