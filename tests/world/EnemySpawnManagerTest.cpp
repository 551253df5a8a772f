#include "tests/world/EnemyFixture.h"

#include <gtest/gtest.h>

namespace hl::test {

// The first enemy of the endless ride appears once the bike has passed 3.2 base distances, 20
// units behind it; the next one waits for the distance of its stage past the place of the death.
TEST(EnemySpawnManager, appearsAtTheStagesDistanceFromTheLastDeath) {
    EnemyFixture f;
    f.bike->transform().setPosition({0, 0, 319});
    f.step();
    EXPECT_FALSE(f.manager->enemySpawned);
    f.bike->transform().setPosition({0, 0, 321});
    f.step();
    ASSERT_TRUE(f.manager->enemySpawned);
    Enemy* e = f.manager->liveEnemy();
    ASSERT_TRUE(e);
    EXPECT_NEAR(e->transform().position().z, 301, 1.5f);

    f.seconds(0.6f); // past the spawn protection
    e->takeDamage(e->currentHealth, {0, 0, 1}, "Bullet", false, 50, false);
    EXPECT_EQ(f.killed, 1);
    EXPECT_EQ(f.manager->stageCounter, 1.5f);
    EXPECT_EQ(f.manager->stage, 2);
    const float death = f.manager->startingPostion.z;
    f.bike->transform().setPosition({0, 0, death + 299});
    f.step();
    EXPECT_FALSE(f.manager->enemySpawned);
    f.bike->transform().setPosition({0, 0, death + 301});
    f.step();
    EXPECT_TRUE(f.manager->enemySpawned);
}

// After 21 deaths from 1.0 the counter stays at 11.5 and the level shown at 12.
TEST(EnemySpawnManager, theWantedLevelStopsAtTwelve) {
    EnemyFixture f;
    std::vector<int> shown;
    f.manager->bikeLink.stageChanged = [&](int s) { shown.push_back(s); };
    for (int i = 0; i < 25; i++) f.manager->ReportDeath({0, 0, float(i)});
    EXPECT_EQ(f.manager->stageCounter, 11.5f);
    EXPECT_EQ(f.manager->stage, 12);
    EXPECT_EQ(shown.back(), 12);
    int c = 0;
    float m = 0;
    ASSERT_TRUE(EnemySpawnManager::stageEntry(f.manager->stageCounter, c, m));
    EXPECT_EQ(c, 5);
    EXPECT_EQ(m, 1.0f);
}

// A level that starts at wanted level 0 has no enemies.
TEST(EnemySpawnManager, startingWantedLevelZeroSpawnsNothing) {
    EnemyFixture f;
    f.level->startingWantedLevel = 0;
    f.manager->GameplayStarted();
    f.bike->transform().setPosition({0, 0, 5000});
    f.seconds(0.2f);
    EXPECT_FALSE(f.manager->enemySpawned);
}

// A head start walks the table: exactly 3.2 base distances take one step, one unit more two.
TEST(EnemySpawnManager, headStartWalksTheTable) {
    struct Case { float distance, counter; int stage; };
    for (Case c : {Case{320, 1.5f, 2}, Case{321, 2.0f, 2}, Case{100000, 11.5f, 12}}) {
        EnemyFixture f;
        f.manager->setStage(c.distance);
        EXPECT_EQ(f.manager->stageCounter, c.counter) << c.distance;
        EXPECT_EQ(f.manager->stage, c.stage) << c.distance;
    }
}

// An enemy killed at zero health inside its spawn protection counts once, however often it is hit.
TEST(EnemySpawnManager, aDeathInsideTheProtectionCountsOnce) {
    EnemyFixture f;
    f.level->currentLevel = 1;
    f.level->destroySentient = 5;
    Enemy* e = f.manager->placeEnemy(2, {0, 0, -20});
    ASSERT_TRUE(e);
    for (int i = 0; i < 4; i++) e->takeDamage(30, {0, 0, 1}, "Bullet", false, 50, false);
    EXPECT_FALSE(e->immobilized); // still inside its protection
    EXPECT_EQ(f.killed, 1);
    EXPECT_EQ(f.manager->stageCounter, 1.5f);
    EXPECT_EQ(f.level->destroySentient, 4);
    f.seconds(0.6f);
    e->takeDamage(1, {0, 0, 1}, "Bullet", false, 50, false);
    EXPECT_TRUE(e->immobilized);
    EXPECT_EQ(f.killed, 1);
}

// A silent kill still counts; the sender picks the objective.
TEST(EnemySpawnManager, sendersPickTheObjective) {
    struct Case { const char* sender; bool silent; int LevelManager::*counter; };
    for (Case c : {Case{"EMP", false, &LevelManager::destroySentientByShockwave},
                   Case{"Homing Missile", false, &LevelManager::destroySentientByMissile},
                   Case{"", true, &LevelManager::destroySentient}}) {
        EnemyFixture f;
        f.level->currentLevel = 1;
        f.level->*c.counter = 2;
        Enemy* e = f.manager->placeEnemy(1, {0, 0, 10});
        ASSERT_TRUE(e);
        e->takeDamage(100, {0, 0, 1}, c.sender, c.silent, 50, false);
        EXPECT_EQ(f.level->*c.counter, 1) << c.sender;
        EXPECT_EQ(f.killed, 1) << c.sender;
    }
}

} // namespace hl::test
