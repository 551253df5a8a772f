#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "progression/InGameData.h"
#include "progression/SaveSerial.h"
#include "tests/support/TestSupport.h"
#include "run/RunOwner.h"
#include "world/LevelManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hl::test {

// A level manager over three levels (a travel, a timed and a last one) with the data store in a
// fresh folder; the bike's side is two flags and the list of end titles it was given.
class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Time::reset();
        GameObject& data = scene.createObject("GameData");
        data.addComponent<SaveSerial>();
        store = &data.addComponent<InGameData>(std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json");
        GameObject& go = scene.createObject("Level Manager");
        go.setActive(false);
        lm = &go.addComponent<LevelManager>();
        Levels travel;
        travel.instruction = "Ride";
        travel.travelDistance = 500;
        travel.time = 60;
        travel.completionReward = 50;
        Levels timed;
        timed.maintainTopSpeedTime = 10;
        timed.collectDiamonds = 3;
        timed.time = 1;
        timed.startingWantedLevel = 3;
        timed.giveShield = 2;
        Levels last;
        last.destroySentient = 1;
        last.time = 30;
        lm->levels = {travel, timed, last};
        run = &scene.createObject("Run").addComponent<RunOwner>();
        run->setPhase(RunPhase::Riding);
        lm->run.reset(run);
        lm->stopRun = [this](const char* reason) { stops.push_back(reason); };
        go.setActive(true);
    }
    void TearDown() override { scene.clear(); }

    void unlocked(int n) { store->playerData.levelsUnlocked = n; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }

    TempDir dir;
    Scene scene;
    Engine engine{scene};
    InGameData* store = nullptr;
    LevelManager* lm = nullptr;
    RunOwner* run = nullptr; // riding unless a test halts it
    std::vector<std::string> stops;
};

} // namespace hl::test
