/*
 * Works out which daily package can be claimed from the claim days stored in the player data, and
 * keeps the pop-up's elements and the menu's dot in step with it. A press only asks for an ad;
 * giveDailyReward() records the day and pays, then refreshes the display. fetchDailyRewards() is
 * the common refresh, used on opening, after a reward and when an ad becomes ready with the pop-up
 * open.
 */
#include "ui/DailyRewards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/InGameData.h"
#include "progression/PlayerData.h"
#include "services/AdsManager.h"
#include "ui/AdButtonTween.h"
#include "ui/MainMenu.h"
#include "ui/ScreenSwitch.h"

#include <cstdio>

namespace hl {

namespace {
constexpr glm::vec4 kDisabledGrey{0.5f, 0.5f, 0.5f, 1};

// Returns the stored field itself, so the same lookup serves both the check and the write; null
// for a package outside 1 to 5.
std::string* claim_day(PlayerData& p, int package) {
    std::string* days[] = {&p.dailyReward1ClaimedDay, &p.dailyReward2ClaimedDay, &p.dailyReward3ClaimedDay,
                           &p.dailyReward4ClaimedDay, &p.dailyReward5ClaimedDay};
    return package >= 1 && package <= 5 ? days[package - 1] : nullptr;
}

int package_amount(const DailyRewardedAdMetaData& m, int package) {
    const int amounts[] = {m.DailyAdReward1, m.DailyAdReward2, m.DailyAdReward3, m.DailyAdReward4, m.DailyAdReward5};
    return package >= 1 && package <= 5 ? amounts[package - 1] : 0;
}
} // namespace

void DailyRewards::awake() {
    if (!screens) Log::error("DailyRewards: no screen manager handed to it");
}

std::string DailyRewards::getTodayDate() { return todayClaimDate(); }

// A stored day in any other format never equals today's, so that package counts as unclaimed.
bool DailyRewards::claimedToday(int package) const {
    InGameData* store = inGameData.get();
    const std::string* day = store ? claim_day(store->playerData, package) : nullptr;
    return day && *day == getTodayDate();
}

// Without a store no package counts as claimed, so this returns 1.
int DailyRewards::nextPackage() const {
    for (int n = 1; n <= kPackages; ++n)
        if (!claimedToday(n)) return n;
    return 0;
}

bool DailyRewards::isDailyRewardAdAvailable() const {
    AdsManager* ads = adsManager.get();
    const int next = nextPackage();
    if (!ads || next == 0) return false;
    // Relies on the five package ad types being consecutive and in order: package 3 is
    // DailyRewardPackage1 + 2.
    return ads->IsAdReady(AdType(int(AdType::DailyRewardPackage1) + next - 1));
}

void DailyRewards::fetchDailyRewards() {
    // Everything is greyed first, so the early return below leaves no package enabled from before.
    for (auto& package : dailyRewardPackages)
        for (auto& e : package)
            if (e) setAdUIElement(*e, false);
    const int next = nextPackage();
    if (next != 0) {
        AdsManager* ads = adsManager.get();
        // Not ready yet: the dot stays as it was until the ad says it is.
        if (!ads || !ads->IsAdReady(AdType(int(AdType::DailyRewardPackage1) + next - 1))) return;
        for (auto& e : dailyRewardPackages[size_t(next - 1)])
            if (e) setAdUIElement(*e, true);
    }
    // Reached when all five are claimed, which clears the dot, or when the next package's ad is
    // ready, which lights it.
    if (MainMenu* menu = screens ? mainMenu.get() : nullptr) menu->showRewardNotification(isDailyRewardAdAvailable());
}

// The first call for an element records its current colours as the authored ones, so it must come
// before any recolouring. The returned pointer lasts only until another element is added to
// looks_.
const DailyRewards::Look* DailyRewards::lookOf(const GameObject& element) {
    for (const Look& l : looks_)
        if (l.element.get() == &element) return &l;
    Look l;
    l.element.reset(const_cast<GameObject*>(&element));
    if (auto* image = element.getComponent<ui::Image>()) l.image = image->color;
    if (auto* text = element.getComponent<ui::Text>()) l.text = text->color;
    looks_.push_back(l);
    return &looks_.back();
}

// Enabled in its own colours, disabled in grey; a disabled button takes no press.
void DailyRewards::setAdUIElement(GameObject& adUIElement, bool set) {
    // Taken before the colours below are overwritten; on the first call this is what saves the
    // originals.
    const Look* look = lookOf(adUIElement);
    if (auto* button = adUIElement.getComponent<ui::Button>()) button->interactable = set;
    if (auto* image = adUIElement.getComponent<ui::Image>()) image->color = set ? look->image : kDisabledGrey;
    if (auto* text = adUIElement.getComponent<ui::Text>()) text->color = set ? look->text : kDisabledGrey;
    // Its pulse stops with it (settling back to rest) and starts again with it.
    if (auto* pulse = adUIElement.getComponent<AdButtonTween>()) pulse->setEnabled(set);
}

void DailyRewards::OnClickRewards() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    // Refreshed before the pop-up shows, since the day may have changed since the last refresh.
    fetchDailyRewards();
    if (InGameData* store = inGameData.get()) {
        char buf[16];
        for (int n = 1; n <= kPackages; ++n)
            if (ui::Text* t = dailyRewardedAdCosts[size_t(n - 1)].get()) {
                std::snprintf(buf, sizeof buf, "%d", package_amount(store->dailyRewardedAdMetaData, n));
                t->text = buf;
            }
    }
    ui->popUpAnimation(int(GameScreen::Rewards));
}

void DailyRewards::OnClickDailyReward(int package) {
    if (package < 1 || package > kPackages) return;
    // Nothing is paid or marked here; that is left to giveDailyReward().
    if (AdsManager* ads = adsManager.get()) ads->ShowAd(AdType(int(AdType::DailyRewardPackage1) + package - 1));
}

void DailyRewards::giveDailyReward(int package) {
    InGameData* store = inGameData.get();
    std::string* day = store ? claim_day(store->playerData, package) : nullptr;
    // Once today's date is stored, a second call on the same day takes the log branch and pays
    // nothing.
    if (day && !claimedToday(package)) {
        *day = getTodayDate();
        store->setDiamondsInventory(package_amount(store->dailyRewardedAdMetaData, package));
    } else if (day) {
        Log::info("daily reward %d is already claimed today; nothing paid", package);
    }
    if (MainMenu* menu = screens ? mainMenu.get() : nullptr) menu->updateDiamondsInventory();
    // Runs even when nothing was paid; after a payment it moves the enabled state on to the next
    // package.
    fetchDailyRewards();
}

bool DailyRewards::open() const {
    return screens && screens->panelOpen(int(GameScreen::Rewards));
}

void DailyRewards::adBecameReady() {
    // Set directly because fetchDailyRewards() runs only with the pop-up open and leaves the dot
    // alone while the ad is not ready.
    if (MainMenu* menu = screens ? mainMenu.get() : nullptr) menu->showRewardNotification(isDailyRewardAdAvailable());
    if (open()) fetchDailyRewards();
}

} // namespace hl
