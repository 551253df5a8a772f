#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class UIManager;
namespace ui {
class Text;
}

// The main menu and the pop-ups it opens: the diamond balance and the reward dot on the tab bar,
// the lifetime statistics, the credits with their links, and the store page to rate the game.
class MainMenu : public Component {
public:
    Ref<ui::Text> diamonds;
    Ref<GameObject> rewardNotificationDot;
    Ref<ui::Text> hoursPlayed, totalVehiclesDestroyed, totalDistanceTravelled, highestDistanceTravelled,
        totalEnemiesKilled;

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
    Ref<UIManager> screens_;
};

} // namespace hl
