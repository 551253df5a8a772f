#pragma once
#include <functional>

namespace hl {

class Enemy;

// What the sentients need of the bike and tell it, connected by the scene assembly in game/ (the
// bike lives above the world). An empty callback asks nothing and tells no one; with no `riding`
// connected a run counts as on, as in a world test.
struct EnemyBikeLink {
    std::function<bool()> riding;          // a run is on (the gameplay screen)
    std::function<bool()> inMenus;         // the menus show: nothing of a run stays on the road
    std::function<bool()> bikeImmobilized; // the bike is down
    std::function<void(Enemy&)> created;   // the bike's `activeEnemy`
    std::function<void()> killed;          // one more enemy killed: the bike counts it, its shield drops
    std::function<void(Enemy&)> removed;   // about to leave the road: impact marks on it let go
    std::function<void(int)> stageChanged; // the wanted level shown

    bool isRiding() const { return !riding || riding(); }
    bool isInMenus() const { return inMenus && inMenus(); }
    bool isBikeImmobilized() const { return bikeImmobilized && bikeImmobilized(); }
};

} // namespace hl
