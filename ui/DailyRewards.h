#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace hl {

class AdsManager;
class InGameData;
class MainMenu;
class ScreenSwitch;
namespace ui {
class Text;
}

// The daily rewards pop-up: five packages of diamonds, each claimable once per calendar day in
// order 1 to 5 for one rewarded video, and the menu's dot that says one can be claimed now.
class DailyRewards : public Component {
public:
    static constexpr int kPackages = 5;

    // The game's data and services it reads, handed over by game/.
    Ref<InGameData> inGameData;
    Ref<AdsManager> adsManager;

    // Authored: each package's elements (button, images, texts) and the amount texts.
    std::array<std::vector<Ref<GameObject>>, kPackages> dailyRewardPackages;
    std::array<Ref<ui::Text>, kPackages> dailyRewardedAdCosts;
    // Handed over by game/: the switch, and the menu with the balance and the reward dot.
    Ref<ScreenSwitch> screens;
    Ref<MainMenu> mainMenu;

    void awake() override;
    // The packages and the dot as the day and the ads leave them, from the first frame.
    void start() override { fetchDailyRewards(); }

    // The local date as year/month/day without leading zeros (2024/3/7).
    static std::string getTodayDate();
    // 1-5: the first package not claimed today; 0 when all five are.
    int nextPackage() const;
    bool claimedToday(int package) const;
    bool isDailyRewardAdAvailable() const;
    // Enables only the next package, when its ad is ready, and shows the dot as it should be.
    void fetchDailyRewards();
    void setAdUIElement(GameObject& adUIElement, bool set);
    void OnClickRewards();
    void OnClickDailyReward(int package);
    // A watched video pays its package once a day; then the balance and the pop-up refresh.
    void giveDailyReward(int package);
    // An ad became ready somewhere: the dot, and the pop-up when it is open.
    void adBecameReady();

private:
    // Each element's authored colours, which "enabled" returns to.
    struct Look {
        Ref<GameObject> element;
        glm::vec4 image{1}, text{1};
    };
    std::vector<Look> looks_;
    const Look* lookOf(const GameObject& element);
    bool open() const;
};

} // namespace hl
