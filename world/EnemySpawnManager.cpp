/*
 * Decides when an enemy appears, which class it is, and which pooled copy is used. In each physics
 * step of a running game the stage counter picks a table row, the bike's distance from the last
 * starting point is tested against it, and a free copy is placed behind the bike. The flag
 * enemySpawned then blocks further spawns until ReportDeath clears it, moves the starting point
 * and advances the counter by half a step. A copy counts as free while its object is inactive, so
 * activation is the pool's only bookkeeping. GameplayStarted must run before a run to reset this
 * shared state.
 */
#include "world/EnemySpawnManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "world/Enemy.h"
#include "world/LevelManager.h"

#include <cmath>

namespace hl {

namespace {

// The multiplier scales baseDistance: at 150 the first row asks for 3.2 * 150 = 480 units past the
// starting point.
struct StageRow {
    float counter;
    int enemyClass;
    float multiplier;
};
// Which class comes at each counter value, and how many base distances after the last death.
constexpr StageRow kStages[] = {
    {1.0f, 1, 3.2f}, {1.5f, 1, 3.0f}, {2.0f, 2, 3.0f}, {2.5f, 1, 2.8f}, {3.0f, 3, 2.8f}, {3.5f, 1, 2.6f},
    {4.0f, 4, 2.6f}, {4.5f, 1, 2.4f}, {5.0f, 5, 2.4f}, {5.5f, 2, 2.2f}, {6.0f, 3, 2.2f}, {6.5f, 2, 2.0f},
    {7.0f, 4, 2.0f}, {7.5f, 2, 1.8f}, {8.0f, 5, 1.8f}, {8.5f, 3, 1.6f}, {9.0f, 4, 1.6f}, {9.5f, 3, 1.4f},
    {10.0f, 5, 1.6f}, {10.5f, 4, 1.2f}, {11.0f, 5, 1.2f}, {11.5f, 5, 1.0f},
};
} // namespace

void EnemySpawnManager::awake() {
    registerInstance(this);
    CreateEnemies();
}

void EnemySpawnManager::onDestroy() {
    unregisterInstance(this);
}

// Copies of every template, each woken once and then put away.
void EnemySpawnManager::CreateEnemies() {
    pool.assign(kClasses, {});
    if (Enemy.size() != size_t(kClasses) && !Enemy.empty())
        Log::error("enemies: %zu templates authored, %d expected; the missing classes never appear", Enemy.size(),
                   kClasses);
    for (size_t c = 0; c < Enemy.size() && c < size_t(kClasses); c++)
        for (int i = 0; i < enemiesPerClass; i++) {
            GameObject* go = scene().instantiate(Enemy[c]);
            // Inside this class the plain name Enemy means the list of templates, so the type has
            // to be written hl::Enemy.
            hl::Enemy* e = go ? go->getComponent<hl::Enemy>() : nullptr;
            if (!e) {
                Log::error("enemies: template %s makes no enemy", Enemy[c].c_str());
                // Further copies would come from the same template, so the rest of this class is
                // skipped and the next one tried.
                break;
            }
            go->setActive(true);
            go->setActive(false);
            pool[c].emplace_back(e);
        }
}

Transform* EnemySpawnManager::bike() {
    // The reference is kept and looked up again only when it is empty, for example before the
    // tagged object exists.
    if (!player)
        if (GameObject* p = scene().findWithTag("Player")) player.reset(p);
    return player ? &player->transform() : nullptr;
}

bool EnemySpawnManager::stageEntry(float counter, int& enemyClass, float& multiplier) {
    for (const StageRow& row : kStages)
        if (counter == row.counter) {
            enemyClass = row.enemyClass;
            multiplier = row.multiplier;
            return true;
        }
    return false;
}

void EnemySpawnManager::announceStage() {
    if (bikeLink.stageChanged) bikeLink.stageChanged(stage);
}

void EnemySpawnManager::GameplayStarted() {
    bike();
    removeEnemies();
    // The first enemy's distance is measured from the manager's own position, later ones from the
    // place of the last death.
    startingPostion = transform().position();
    enemySpawned = false;
    const int start = LevelManager::Instance() ? LevelManager::Instance()->startingWantedLevel : 1;
    stage = start;
    stageCounter = float(start);
    headStartDistance = 0;
    announceStage();
}

void EnemySpawnManager::removeEnemies() {
    for (auto& kind : pool)
        for (auto& ref : kind)
            if (hl::Enemy* e = ref.get(); e && e->gameObject().activeSelf()) e->DestroyMe();
    enemySpawned = false;
}

// Nothing of a run stays on the road while the menus show.
void EnemySpawnManager::update() {
    if (RunOwner* r = runOwner(); r && r->inMenus()) removeEnemies();
}

void EnemySpawnManager::fixedUpdate() {
    if (!runRunning(runOwner()) || !placesEnemies) return;
    int enemyClass = 0;
    float multiplier = 0;
    if (stageEntry(stageCounter, enemyClass, multiplier)) spawnEnemy(enemyClass, multiplier);
}

void EnemySpawnManager::spawnEnemy(int enemy, float distanceMultiplier) {
    Transform* b = bike();
    if (!b || enemySpawned) return;
    // Only progress along z counts, and the distance must be exceeded, not just reached.
    if (b->position().z <= startingPostion.z + baseDistance * distanceMultiplier) return;
    glm::vec3 at{b->position().x, b->position().y, b->position().z - kBehindBike};
    // The bike's own x stays in use when no lanes are set or the drawn lane is gone.
    if (!lanes.empty())
        if (GameObject* lane = lanes[size_t(Random::range(0, int(lanes.size())))].get()) at.x = lane->transform().position().x;
    placeEnemy(enemy, at);
}

hl::Enemy* EnemySpawnManager::freeEnemy(int enemy) {
    if (enemy < 1 || enemy > int(pool.size())) return nullptr;
    for (auto& ref : pool[size_t(enemy - 1)])
        if (hl::Enemy* e = ref.get(); e && !e->gameObject().activeSelf()) return e;
    return nullptr;
}

hl::Enemy* EnemySpawnManager::placeEnemy(int enemy, glm::vec3 position) {
    hl::Enemy* e = freeEnemy(enemy);
    if (!e) {
        // A copy taken off the road by someone else (destroyed) is made again; one still on the
        // road keeps its place.
        if (enemy < 1 || enemy > int(Enemy.size())) return nullptr;
        auto& kind = pool[size_t(enemy - 1)];
        // Empty references are dropped first so that the size counts existing copies: with two per
        // class and one destroyed, one is left and a new one may be made.
        std::erase_if(kind, [](const Ref<hl::Enemy>& r) { return !r; });
        if (int(kind.size()) >= enemiesPerClass) return nullptr;
        GameObject* go = scene().instantiate(Enemy[size_t(enemy - 1)]);
        e = go ? go->getComponent<hl::Enemy>() : nullptr;
        if (!e) return nullptr;
        kind.emplace_back(e);
    }
    e->placeAt(position);
    // Set for scripted spawns as well, so the distance rule adds no second enemy while this one
    // lives.
    enemySpawned = true;
    if (bikeLink.created) bikeLink.created(*e);
    return e;
}

hl::Enemy* EnemySpawnManager::liveEnemy() const {
    // A wreck stays active until it is removed, hence the extra test for immobilized.
    for (auto& kind : pool)
        for (auto& ref : kind)
            if (hl::Enemy* e = ref.get(); e && e->gameObject().activeSelf() && !e->immobilized) return e;
    return nullptr;
}

void EnemySpawnManager::ReportDeath(glm::vec3 position) {
    if (bikeLink.killed) bikeLink.killed();
    enemySpawned = false;
    startingPostion = position;
    // From 1.0 the first death gives counter 1.5 and stage 2, the second 2.0 and still stage 2. At
    // the end 11.5 rises to 12.0 and is cut back to 11.5, so the last row repeats for good.
    stageCounter += 0.5f;
    stage = int(std::ceil(stageCounter));
    if (stageCounter > kMaxCounter) stageCounter = kMaxCounter;
    if (stage > kMaxStage) stage = kMaxStage;
    announceStage();
}

void EnemySpawnManager::setStage(float distance) {
    // Stored first because the parameter is used up below.
    headStartDistance = distance;
    // One pass is enough since the rows ascend in the same half steps as the counter. With counter
    // 1, base 150 and distance 900, the first row leaves 420 and the second -30, ending at counter
    // 2.0 and stage 2. The step is taken before the distance is checked, so even a short head
    // start advances one row.
    for (const StageRow& row : kStages) {
        if (row.counter >= kMaxCounter) break;
        if (stageCounter != row.counter) continue;
        stageCounter = row.counter + 0.5f;
        stage = int(std::ceil(stageCounter));
        announceStage();
        distance -= baseDistance * row.multiplier;
        if (distance <= 0) return;
    }
    if (stageCounter == kMaxCounter) {
        stage = kMaxStage;
        announceStage();
    }
}

} // namespace hl
