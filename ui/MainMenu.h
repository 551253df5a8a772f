#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/MenuLinks.h"

namespace hl {

class InGameData;
class ScreenSwitch;
namespace ui {
class Text;
}

// The main menu and the pop-ups it opens: the diamond balance and the reward dot on the tab bar,
// the lifetime statistics, the credits with their links, and the store page to rate the game.
// A link that is not configured says so on the credits instead of opening anything; the desktop
// has no store page, so its RATE US button is hidden there.
class MainMenu : public Component {
public:
    static constexpr const char* kNoChannel = "Our video channel is not online yet.";
    static constexpr const char* kNoProfile = "The developer's page is not online yet.";
    static constexpr const char* kNoStorePage = "The store page is not online yet.";

    // Handed over by game/.
    Ref<InGameData> inGameData;

    Ref<ui::Text> diamonds;
    Ref<GameObject> rewardNotificationDot;
    Ref<ui::Text> hoursPlayed, totalVehiclesDestroyed, totalDistanceTravelled, highestDistanceTravelled,
        totalEnemiesKilled;
    Ref<ui::Text> linkNotice;      // on the credits
    Ref<GameObject> rateUsButton;  // on the credits
    MenuLinks links;               // from assets/links.json when the menu wakes
    Ref<ScreenSwitch> screens;     // handed over by game/

    void awake() override;

    void updateDiamondsInventory();
    void showRewardNotification(bool available);
    void OnClickCredits();
    void OnClickBrisklore();
    void OnClickDravikLinkedin();
    void OnClickRateUS();
    void OnClickPlayerStats();
    void loadPlayerStats();

private:
    void openLink(const std::string& url, const char* what, const char* missing);
};

} // namespace hl
