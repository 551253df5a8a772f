#include "tests/world/LevelFixture.h"

#include <filesystem>

using namespace hl;
using LevelManagerTest = hl::test::LevelFixture;

// Only an unlocked level with a record can be chosen; anything else leaves the selection alone.
TEST_F(LevelManagerTest, selectsOnlyUnlockedLevelsThatHaveARecord) {
    struct Case {
        int unlocked, asked, expected;
    };
    for (Case c : {Case{1, 1, 1}, Case{1, 2, 0}, Case{3, 3, 3}, Case{10, 4, 0}, Case{10, -1, 0}, Case{2, 0, 0}}) {
        lm->setLevel(0);
        unlocked(c.unlocked);
        lm->setLevel(c.asked);
        EXPECT_EQ(lm->currentLevel, c.expected) << c.unlocked << " " << c.asked;
    }
}

TEST_F(LevelManagerTest, aLevelCopiesItsRecordAndTheEndlessRideClearsEverything) {
    unlocked(2);
    lm->setLevel(2);
    EXPECT_EQ(lm->levelState, LevelState::Start);
    EXPECT_FLOAT_EQ(lm->maintainTopSpeedTime, 10);
    EXPECT_EQ(lm->collectDiamonds, 3);
    EXPECT_EQ(lm->startingWantedLevel, 3);
    EXPECT_EQ(run->gifts[Ability::Shield], 2);
    EXPECT_FLOAT_EQ(lm->time, 1);
    lm->setLevel(0);
    EXPECT_EQ(lm->levelState, LevelState::None);
    EXPECT_EQ(lm->instruction, "");
    EXPECT_FLOAT_EQ(lm->maintainTopSpeedTime, 0);
    EXPECT_EQ(lm->collectDiamonds, 0);
    EXPECT_EQ(run->gifts[Ability::Shield], 0);
    EXPECT_FLOAT_EQ(lm->time, 0);
    EXPECT_EQ(lm->startingWantedLevel, 1);
    EXPECT_EQ(lm->reward, 0);
}

// The timer runs only while the bike rides; running out fails the level once, with its title.
TEST_F(LevelManagerTest, theTimerFailsTheLevelOnceWhileTheBikeRides) {
    unlocked(2);
    lm->setLevel(2);
    run->setPhase(RunPhase::Halted);
    frames(120);
    EXPECT_FLOAT_EQ(lm->time, 1);
    run->setPhase(RunPhase::Riding);
    frames(70);
    EXPECT_EQ(lm->levelState, LevelState::Fail);
    EXPECT_TRUE(lm->levelConcluded);
    EXPECT_FLOAT_EQ(lm->time, 0);
    EXPECT_EQ(stops, std::vector<std::string>{LevelManager::kRanOutOfTime});
    // The revive gives the whole time again and keeps the progress made.
    lm->collectDiamonds = 1;
    lm->continueLevel();
    EXPECT_EQ(lm->levelState, LevelState::Start);
    EXPECT_FALSE(lm->levelConcluded);
    EXPECT_FLOAT_EQ(lm->time, 1);
    EXPECT_EQ(lm->collectDiamonds, 1);
}

TEST_F(LevelManagerTest, aLevelWithNoTimeLeftFailsOnItsFirstFrame) {
    lm->levels[0].time = 0;
    lm->setLevel(1);
    frames(1);
    EXPECT_EQ(lm->levelState, LevelState::Fail);
}

// A first completion unlocks the next level and earns the reward, in memory only: the results save
// both with the reward. A second completion earns nothing.
TEST_F(LevelManagerTest, aFirstCompletionUnlocksAndRewardsARepeatDoesNot) {
    unlocked(1);
    lm->setLevel(1);
    lm->levelComplete();
    EXPECT_EQ(lm->levelState, LevelState::End);
    EXPECT_EQ(store->playerData.levelsUnlocked, 2);
    EXPECT_TRUE(lm->giveLevelReward);
    EXPECT_EQ(lm->reward, 50);
    EXPECT_EQ(stops, std::vector<std::string>{LevelManager::kLevelComplete});
    EXPECT_FALSE(std::filesystem::exists(dir / SaveSerial::kFileName));
    lm->levelComplete(); // concluded: nothing again
    EXPECT_EQ(stops.size(), 1u);

    lm->setLevel(1);
    EXPECT_FALSE(lm->giveLevelReward);
    lm->levelComplete();
    EXPECT_FALSE(lm->giveLevelReward);
    EXPECT_EQ(store->playerData.levelsUnlocked, 2);
}

// A bike that is already down neither completes nor fails its level.
TEST_F(LevelManagerTest, aBikeThatIsDownCannotEndItsLevel) {
    lm->setLevel(1);
    run->setPhase(RunPhase::Halted);
    lm->levelComplete();
    lm->levelOver();
    EXPECT_EQ(lm->levelState, LevelState::Start);
    EXPECT_FALSE(lm->levelConcluded);
    EXPECT_TRUE(stops.empty());
}

// The next level's needs, first rule first: hack, shield, time travel, shockwave, missile.
TEST_F(LevelManagerTest, unlocksAtMostOnePowerupTheNextLevelNeeds) {
    PlayerData& p = store->playerData;
    Levels& next = lm->levels[1];
    next.hackOnMine = 1;
    next.shield = 1;
    p.powerupUnlockDistanceTravelled = 700;
    unlocked(1);
    lm->setLevel(1);
    EXPECT_TRUE(lm->unlockPowerupForNextLevel());
    EXPECT_TRUE(p.isHacktivistUnlocked);
    EXPECT_FALSE(p.isShieldUnlocked);
    EXPECT_EQ(p.powerupUnlockDistanceTravelled, 0);
    EXPECT_TRUE(lm->unlockPowerupForNextLevel());
    EXPECT_TRUE(p.isShieldUnlocked);
    EXPECT_FALSE(lm->unlockPowerupForNextLevel()); // nothing else needed
    // The last level has no next one.
    unlocked(3);
    lm->setLevel(3);
    EXPECT_FALSE(lm->unlockPowerupForNextLevel());
}

// Events count only while a level runs, and only open counters go down.
TEST_F(LevelManagerTest, countsDownOnlyOpenObjectivesOfARunningLevel) {
    unlocked(2);
    lm->setLevel(2);
    lm->countDown(&LevelManager::collectDiamonds);
    lm->countDown(&LevelManager::destroySentient);
    EXPECT_EQ(lm->collectDiamonds, 2);
    EXPECT_EQ(lm->destroySentient, 0);
    lm->levelOver();
    lm->countDown(&LevelManager::collectDiamonds);
    EXPECT_EQ(lm->collectDiamonds, 2);
    lm->setLevel(0);
    lm->countDown(&LevelManager::collectDiamonds);
    EXPECT_EQ(lm->collectDiamonds, 0);
}
