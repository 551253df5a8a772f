/*
 * Gives each test its own data folder and the game's save and store objects, which it can start
 * and stop as often as it likes to imitate restarts. start() loads whatever is in the folder, so
 * bytes must be written before it. It replaces the objects without calling onDestroy, so stop()
 * has to come before another start().
 */
#pragma once
#include "engine/platform/Application.h"
#include "progression/InGameData.h"
#include "progression/SaveFileCodec.h"
#include "progression/SaveSerial.h"
#include "services/AdsManager.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace hl::test {

inline const std::filesystem::path kShippedCatalogue =
    std::filesystem::path(HL_TEST_ASSET_DIR) / "catalogue.json";

// The start-up of the game's data objects in a fresh data folder: SaveSerial, then InGameData,
// as the scene creates them, with no garage (bike 0 is selected); optionally an ad manager.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Application::setPersistentDataPath(dir.path());
        Application::setPlatform(RuntimePlatform::Editor);
    }
    void TearDown() override {
        // Null pointers are skipped, so this also works after a test that stopped already or never
        // started.
        stop();
        Application::setPlatform(RuntimePlatform::Editor);
    }

    void start(bool resetData = false) {
        save = std::make_unique<SaveSerial>(resetData);
        save->awake();
        store = std::make_unique<InGameData>(kShippedCatalogue);
        store->awake();
    }
    void stop() {
        if (ads) ads->onDestroy();
        if (store) store->onDestroy();
        if (save) save->onDestroy();
        ads.reset();
        store.reset();
        save.reset();
    }
    void withAds() {
        ads = std::make_unique<AdsManager>();
        ads->start();
    }
    std::filesystem::path saveFile() const { return dir / SaveSerial::kFileName; }
    void writeSave(const PlayerData& d) const { writeFile(saveFile(), encodeSaveFile(d)); }
    PlayerData readSave() const {
        PlayerData d;
        std::string reason;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
        // and the record is still returned.
        EXPECT_TRUE(decodeSaveFile(readFile(saveFile()), d, reason)) << reason;
        return d;
    }
    // Files kept aside beside the save.
    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("MySaveData.dat.bad-", 0) == 0) out.push_back(e.path());
        return out;
    }

    // Declared first and therefore destroyed last, after the objects that use the folder.
    TempDir dir;
    std::unique_ptr<SaveSerial> save;
    std::unique_ptr<InGameData> store;
    std::unique_ptr<AdsManager> ads;
};

} // namespace hl::test
