#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "engine/core/Ref.h"
#include "run/RunOwner.h"
#include "world/EnemyBikeLink.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace hl {

class Enemy;
class Transform;

// The wanted level: a stage counter that rises by half a step with every enemy destroyed and
// decides which of the five classes comes next and how far the bike must ride before it appears,
// 20 units behind the bike, one at a time. The enemies are made before the first run (a few of
// each class) and reused.
//
// Author it on an inactive object, set the fields, then activate it: creation builds the pool.
class EnemySpawnManager : public Component, public GlobalInstance<EnemySpawnManager, "EnemySpawnManager"> {
public:
    static constexpr float kMaxCounter = 11.5f;
    static constexpr int kMaxStage = 12;
    static constexpr float kBehindBike = 20; // where an enemy appears
    static constexpr int kClasses = 5;

    // Authored.
    float baseDistance = 150;
    std::vector<std::string> Enemy; // the five templates, class 1 first
    std::vector<Ref<GameObject>> lanes;
    int enemiesPerClass = 2;
    bool placesEnemies = true; // false: only what a script spawns appears

    // Run state.
    glm::vec3 startingPostion{0};
    float stageCounter = 1;
    int stage = 1;
    bool enemySpawned = false;
    float headStartDistance = 0; // the distance the last head start skipped

    // The bike's side, connected by the scene assembly.
    EnemyBikeLink bikeLink;
    // The run's owner, handed over by game/ or looked up: whether a run is on, the menus show or
    // the bike is down.
    Ref<RunOwner> run;
    RunOwner* runOwner() { return RunOwner::find(run, scene()); }
    Ref<GameObject> player; // the object tagged "Player"
    // Every pooled enemy, by class (pool[class - 1]).
    std::vector<std::vector<Ref<hl::Enemy>>> pool;

    void awake() override;
    void onDestroy() override;
    void update() override;
    void fixedUpdate() override;

    void CreateEnemies();
    // Reset for a run, at the level's starting wanted level; every enemy leaves the road.
    void GameplayStarted();
    // Leaving for the menus: every enemy leaves the road.
    void removeEnemies();
    // Creates enemy class `enemy` (1 to 5) when the bike has ridden far enough past the last death.
    void spawnEnemy(int enemy, float distanceMultiplier);
    // Places class `enemy` at `position` now, whatever the distance (the script's spawn). Null when
    // every copy of that class is on the road.
    hl::Enemy* placeEnemy(int enemy, glm::vec3 position);
    void ReportDeath(glm::vec3 position);
    // Head start: the stage as if the bike had ridden `distance`.
    void setStage(float distance);

    // The class and distance multiplier of a counter value; false off the table (no enemies).
    static bool stageEntry(float counter, int& enemyClass, float& multiplier);
    // The enemy on the road that is alive, if any.
    hl::Enemy* liveEnemy() const;

private:
    Transform* bike();
    hl::Enemy* freeEnemy(int enemy);
    void announceStage();
};

} // namespace hl
