#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "progression/InGameData.h"
#include "progression/SaveFileCodec.h"
#include "progression/SaveSerial.h"
#include "run/RunOwner.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace hl;

namespace {

// An owner alone in a scene, and optionally the save and the data store beside it in a fresh
// data folder, as the game makes them.
struct OwnerScene {
    test::TempDir dir;
    Scene scene;
    RunOwner* run = nullptr;
    InGameData* store = nullptr;

    explicit OwnerScene(bool withStore) {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Editor);
        GameObject& go = scene.createObject("Run");
        run = &go.addComponent<RunOwner>();
        if (!withStore) return;
        GameObject& data = scene.createObject("GameData");
        data.addComponent<SaveSerial>();
        store = &data.addComponent<InGameData>(std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json");
    }
    ~OwnerScene() { scene.clear(); }
    PlayerData saved() const {
        PlayerData p;
        std::string why;
        EXPECT_TRUE(decodeSaveFile(test::readFile(dir / SaveSerial::kFileName), p, why)) << why;
        return p;
    }
};

} // namespace

// The screens set the menus, the road or a halt; the bike's fall shows as down only on the road,
// and a halt or the menus keep it until the bike rides again.
TEST(RunOwner, thePhaseIsTheScreensAndTheBikesTogether) {
    struct Case {
        RunPhase set;
        bool down;
        RunPhase phase;
        bool riding, running, inMenus;
    };
    const Case cases[] = {
        {RunPhase::Menus, false, RunPhase::Menus, false, false, true},
        {RunPhase::Riding, false, RunPhase::Riding, true, true, false},
        {RunPhase::Riding, true, RunPhase::Down, false, true, false},
        {RunPhase::Halted, true, RunPhase::Halted, false, false, false},
        {RunPhase::Menus, true, RunPhase::Menus, false, false, true},
        {RunPhase::Down, false, RunPhase::Down, false, true, false}, // set as down, the bike is down
    };
    for (const Case& c : cases) {
        OwnerScene s(false);
        s.run->setBikeDown(c.down);
        s.run->setPhase(c.set);
        EXPECT_EQ(s.run->phase(), c.phase) << int(c.set) << " " << c.down;
        EXPECT_EQ(s.run->riding(), c.riding) << int(c.set) << " " << c.down;
        EXPECT_EQ(s.run->running(), c.running) << int(c.set) << " " << c.down;
        EXPECT_EQ(s.run->inMenus(), c.inMenus) << int(c.set) << " " << c.down;
    }
    // A part with no owner at all sees no run.
    EXPECT_FALSE(runRunning(nullptr));
    EXPECT_FALSE(runRiding(nullptr));
    EXPECT_TRUE(runInMenus(nullptr));
}

// A component without the owner handed finds the scene's, and keeps it.
TEST(RunOwner, aMissingReferenceIsLookedUpInTheScene) {
    OwnerScene s(false);
    Ref<RunOwner> kept;
    EXPECT_EQ(RunOwner::find(kept, s.scene), s.run);
    EXPECT_EQ(kept.get(), s.run);
    Scene empty;
    Ref<RunOwner> none;
    EXPECT_EQ(RunOwner::find(none, empty), nullptr);
}

// Without a store: the gift pays first in a level and last outside one; every use is counted, and
// one nothing pays says so.
TEST(RunOwner, payTakesTheGiftInALevelThenTheChargesThenAGiftLeftOutsideOne) {
    OwnerScene s(false);
    PerAbility<int> gifts;
    gifts[Ability::Shield] = 1;
    s.run->setLevelGifts(true, gifts);
    s.run->charges[Ability::Shield] = 1;
    EXPECT_EQ(s.run->usesLeft(Ability::Shield), 2);
    EXPECT_TRUE(s.run->pay(Ability::Shield));
    EXPECT_EQ(s.run->gifts[Ability::Shield], 0);
    EXPECT_EQ(s.run->charges[Ability::Shield], 1);

    s.run->setLevelGifts(false, gifts);
    EXPECT_TRUE(s.run->pay(Ability::Shield));
    EXPECT_EQ(s.run->charges[Ability::Shield], 0);
    EXPECT_EQ(s.run->gifts[Ability::Shield], 1);
    EXPECT_TRUE(s.run->pay(Ability::Shield));
    EXPECT_EQ(s.run->gifts[Ability::Shield], 0);
    EXPECT_FALSE(s.run->pay(Ability::Shield));
    EXPECT_EQ(s.run->counters.timesUsed[Ability::Shield], 4);
    EXPECT_EQ(s.run->counters.timesUsed[Ability::Missile], 0);
}

// The stock pays only for a powerup the shop has unlocked, and never below nothing.
TEST(RunOwner, theStockPaysOnceUnlocked) {
    OwnerScene s(true);
    s.store->setMissileInventory(2 - s.store->getMissileInventory());
    s.store->playerData.isMissileUnlocked = false;
    EXPECT_EQ(s.run->usesLeft(Ability::Missile), 0);
    EXPECT_FALSE(s.run->pay(Ability::Missile));
    EXPECT_EQ(s.store->getMissileInventory(), 2);
    s.store->playerData.isMissileUnlocked = true;
    EXPECT_EQ(s.run->usesLeft(Ability::Missile), 2);
    EXPECT_TRUE(s.run->pay(Ability::Missile));
    EXPECT_EQ(s.store->getMissileInventory(), 1);
}

// A finished run pays its award and the record's changes with one save; without a store it is
// reckoned and said, and nothing is paid.
TEST(RunOwner, finishPaysTheAwardThroughTheStoreAndSavesIt) {
    {
        OwnerScene s(false);
        RunResult ridden;
        ridden.distanceTravelled = 1000;
        s.run->finish(ridden, {});
        EXPECT_EQ(s.run->award().distanceTravelledDiamonds, 100);
    }
    OwnerScene s(true);
    s.store->playerData.Diamonds = 10;
    s.store->playerData.isHacktivistUnlocked = false;
    s.store->playerData.powerupUnlockDistanceTravelled = 0;
    s.run->headStartPerformed();
    s.run->runStarting(); // a new run forgets the last one's head start
    RunResult ridden;
    ridden.distanceTravelled = 1000;
    ridden.enemiesKilled = 2;
    ridden.abilityHeadStart = 600; // it would take 400 m off, had this run performed it
    s.run->finish(ridden, RunEnding{.levelReward = 50, .secondsRidden = 3600});
    EXPECT_EQ(s.run->award().distanceCounted, 1000);
    EXPECT_EQ(s.run->award().totalDiamonds, 50 + 100 + 60);
    const PlayerData p = s.saved();
    EXPECT_EQ(p.Diamonds, 10 + 210);
    EXPECT_EQ(p.timesPlayed, 1);
    EXPECT_EQ(p.totalEnemiesKilled, 2);
    EXPECT_EQ(p.highestDistanceTravelled, 1000);
    EXPECT_FLOAT_EQ(p.hoursPlayed, 1);
}

// The free upgrade a video paid for raises the offered stat once and saves; with no offer
// pending it still saves and raises nothing.
TEST(RunOwner, theFreeUpgradeRaisesTheOfferedStatOnce) {
    OwnerScene s(true);
    const int brake = s.store->getCurrentBrakeLevel();
    s.store->playerData.freeUpgradeOfferDecision = "BRAKE";
    s.store->playerData.timeSinceLastFreeUpgradeOffer = 12;
    s.run->grantFreeUpgrade();
    EXPECT_EQ(s.store->getCurrentBrakeLevel(), brake + 1);
    EXPECT_TRUE(s.store->playerData.freeUpgradeOfferDecision.empty());
    EXPECT_TRUE(s.store->playerData.freeUpgradeClaimed);
    s.run->grantFreeUpgrade();
    EXPECT_EQ(s.store->getCurrentBrakeLevel(), brake + 1);
    EXPECT_EQ(s.saved().timeSinceLastFreeUpgradeOffer, 0);
}
