#pragma once
#include <functional>

namespace hl {

class Enemy;

// What the sentients need of the bike and tell it, connected by the scene assembly in game/ (the
// bike lives above the world). An empty callback tells no one. Whether a run is on the manager asks
// the run's owner.
struct EnemyBikeLink {
    std::function<void(Enemy&)> created;   // the bike's `activeEnemy`
    std::function<void()> killed;          // one more enemy killed: the bike counts it, its shield drops
    std::function<void(Enemy&)> removed;   // about to leave the road: impact marks on it let go
    std::function<void(int)> stageChanged; // the wanted level shown
};

} // namespace hl
