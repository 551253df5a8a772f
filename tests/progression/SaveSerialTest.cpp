/*
 * Runs the save path on real files: tests put bytes in the folder, call start() so the objects
 * load them, then check the store's saveFile state, the record, the files left on disk, the
 * diagnostics dump and the storage notice. The store's setDiamondsInventory adds to the balance
 * and saves at once, so it serves as the usual trigger for a write. A test that loads again calls
 * stop() first, so the second load comes from disk and not from memory. Failures are made with
 * damaged bytes, a file size limit, a fault hook and SIGKILL.
 */
#include "engine/platform/AtomicFile.h"
#include "engine/platform/StorageNotices.h"
#include "progression/NrbfStream.h"
#include "progression/PlayerDataJson.h"
#include "tests/progression/StoreFixture.h"

#include <cerrno>
#include <csignal>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hl {
namespace {

using Save = test::StoreFixture;

TEST_F(Save, defaultRecordFileHasTheExactFrame) {
    start();
    ASSERT_TRUE(save->SaveData());
    std::string bytes = test::readFile(saveFile());
    // The explicit length of 22 is needed because the bytes contain zeros, and a plain C string
    // would end at the first one.
    const std::string head(
        "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00", 22);
    // substr throws when its start lies past the end, so the size is asserted before the checks
    // below.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 22), head);
    EXPECT_EQ(bytes.back(), '\x0B');
    std::string json = playerDataToJsonText(store->playerData);
    ASSERT_GT(json.size(), 127u); // so the prefix takes two bytes
    // The length goes out seven bits at a time, low bits first, and the high bit says another byte
    // follows. A length of 300 gives 300 & 0x7F = 44, plus 0x80 = 0xAC, then 300 >> 7 = 2.
    std::string prefix{static_cast<char>((json.size() & 0x7F) | 0x80), static_cast<char>(json.size() >> 7)};
    EXPECT_EQ(bytes.substr(22, 2), prefix);
    const std::string start = "{\"hoverBikes\":[1,0,0,0,0],\"Acceleration\":[0,0,0,0,0],";
    EXPECT_EQ(bytes.substr(24, start.size()), start);
}

TEST_F(Save, aSavedRecordLoadsBackWhole) {
    PlayerData d;
    d.Diamonds = 1234;
    d.hoverBikes = {1, 1, 1, 1, 1};
    d.timesPlayed = 17;
    d.freeUpgradeOfferDecision = "BRAKE";
    // 2.7f has no exact binary form, so whole-record equality also demands that a float survives
    // the trip through text.
    d.hoursPlayed = 2.7f;
    writeSave(d);
    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Loaded);
    EXPECT_EQ(store->playerData, d);
}

TEST_F(Save, aFourBikeFileIsMerged) {
    // Every list is cut to four entries, which is what makes the load report Merged instead of
    // Loaded.
    Json j = playerDataToJson(PlayerData());
    for (auto& [key, value] : j.items())
        if (value.is_array()) value = Json::parse("[1,0,0,0]");
    j["Diamonds"] = 700;
    j["timesPlayed"] = 40;
    test::writeFile(saveFile(), encodeNrbfString(j.dump()));
    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Merged);
    EXPECT_EQ(store->getDiamondsInventory(), 700);
    EXPECT_EQ(store->playerData.hoverBikes, (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(store->playerData.Speed, (std::vector<int>{1, 0, 0, 0, 0}));
    // A merge does not carry every field: the diamonds come through, but the 40 written above
    // reads back as 0.
    EXPECT_EQ(store->playerData.timesPlayed, 0);
}

TEST_F(Save, shortListsAndWildLevelsAreRepairedOnLoad) {
    // Only one list is short here, so the file counts as Loaded, not Merged. Missing entries
    // become 0, and levels are clamped to 0 to 4, so 9 turns into 4 and -4 into 0.
    Json j = playerDataToJson(PlayerData());
    j["Speed"] = {2, 1};
    j["Armor"] = {9, 0, 0, 0, 0};
    j["Brake"] = {-4, 0, 0, 0, 0};
    test::writeFile(saveFile(), encodeNrbfString(j.dump()));
    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Loaded);
    EXPECT_EQ(store->playerData.Speed, (std::vector<int>{2, 1, 0, 0, 0}));
    EXPECT_EQ(store->getCurrentArmorLevel(), 4);
    EXPECT_EQ(store->getCurrentBrakeLevel(), 0);
    // A saved level indexes the bike's value table directly: level 2 of bike 0 reads Speed[2].
    EXPECT_EQ(store->getSpeedValue(Level::current), store->hoverBikeUpgrades[0].Speed[2]);
}

TEST_F(Save, unreadableFilesAreKeptAsideAndNeverOverwritten) {
    std::string good = encodeSaveFile(PlayerData());
    std::string json = playerDataToJsonText(PlayerData());
    auto withJson = [](const std::string& text) { return encodeNrbfString(text); };
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = json;
        // If the text is not found, replace throws, so a changed default stops the test instead of
        // quietly testing an unaltered file.
        t.replace(t.find(from), from.size(), to);
        return withJson(t);
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Four-entry lists alone would merge, and a short list among five-entry ones would be
    // repaired. The two together must be refused.
    Json fourBikesShortList = playerDataToJson(PlayerData());
    for (auto& [key, value] : fourBikesShortList.items())
        if (value.is_array()) value = Json::parse("[1,0,0,0]");
    fourBikesShortList["HeatSink"] = {0, 0};
    // 4294967796 is 2^32 + 500, so a reader that cut it to 32 bits would get 500, the default, and
    // the error would not show in the balance.
    const Case cases[] = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"wrong record byte", std::string(1, '\x01') + good.substr(1)},
        {"json does not parse", withJson("{\"Diamonds\":")},
        {"wrong type", replaced("\"Diamonds\":500", "\"Diamonds\":\"lots\"")},
        {"out of int32 range", replaced("\"Diamonds\":500", "\"Diamonds\":4294967796")},
        {"deeply nested", withJson("{\"x\":" + std::string(5000, '[') + std::string(5000, ']') + "}")},
        {"invalid utf-8", withJson("{\"freeUpgradeOfferDecision\":\"\xC0\xAF\"}")},
        {"merge fails on a short list", withJson(fourBikesShortList.dump())},
    };
    for (const Case& c : cases) {
        test::writeFile(saveFile(), c.bytes);
        start();
        EXPECT_EQ(store->saveFile, SaveFileState::Unreadable) << c.what;
        EXPECT_EQ(store->playerData, PlayerData()) << c.what;
        auto aside = keptAside();
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(test::readFile(aside[0]), c.bytes) << c.what;
        EXPECT_EQ(DumpRegistry::collect()["data"]["saveFile"], "unreadable") << c.what;

        // The next save starts a fresh file; the kept one is left alone.
        store->setDiamondsInventory(5);
        EXPECT_EQ(readSave().Diamonds, 505) << c.what;
        EXPECT_EQ(test::readFile(aside[0]), c.bytes) << c.what;
        // The kept file is removed so the next case again finds exactly one. Each case saves only
        // once, because a second save would leave a backup and the next case would load as
        // Recovered.
        stop();
        std::filesystem::remove(aside[0]);
    }
}

TEST_F(Save, atMostThreeUnreadableFilesAreKept) {
    for (int i = 0; i < 5; ++i) {
        test::writeFile(saveFile(), "broken " + std::to_string(i));
        start();
        stop();
    }
    auto aside = keptAside();
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (auto& p : aside)
        contents.insert(test::readFile(p));
    // Directory order is unspecified, so the contents are compared as a set. The two oldest files,
    // 0 and 1, are the ones dropped.
    EXPECT_EQ(contents, (std::set<std::string>{"broken 2", "broken 3", "broken 4"}));
}

TEST_F(Save, resetSwitchWorksInTheEditorOnly) {
    struct Case {
        RuntimePlatform platform;
        bool deleted;
    };
    for (const Case& c : {Case{RuntimePlatform::Editor, true}, Case{RuntimePlatform::Android, false},
                          Case{RuntimePlatform::IPhonePlayer, false}}) {
        PlayerData d;
        // 9 differs from the default of 500, so the balance shows whether the file was deleted or
        // loaded.
        d.Diamonds = 9;
        writeSave(d);
        Application::setPlatform(c.platform);
        start(/*resetData=*/true);
        EXPECT_EQ(std::filesystem::exists(saveFile()), !c.deleted) << Application::platformName();
        EXPECT_EQ(store->getDiamondsInventory(), c.deleted ? 500 : 9) << Application::platformName();
        stop();
    }
}

TEST_F(Save, aFailedSaveLeavesTheOldFile) {
    PlayerData d;
    d.Diamonds = 77;
    writeSave(d);
    start();
    const std::string before = test::readFile(saveFile());
    // A full disk, as far as this process can tell: writes past 64 bytes fail.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered, since a process without privileges can raise it again only
    // up to an unchanged hard limit. With SIGXFSZ ignored, a write past the limit returns an error
    // instead of ending the process.
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is held until the limit and handler are restored, because a failed check may
    // print to a file and would meet the 64-byte limit itself.
    bool saved = save->SaveData();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(test::readFile(saveFile()), before);
    EXPECT_EQ(keptAside().size(), 0u);
    int others = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        others += e.path() != saveFile();
    EXPECT_EQ(others, 0); // the temporary is gone
}

// Two saves: the last is the file, the one before it the backup.
void saveTwice(InGameData& store) {
    // From a fresh record the balance goes 500, 510, 530, so the file holds 530 and the backup
    // 510.
    store.setDiamondsInventory(10);
    store.setDiamondsInventory(20);
}

TEST_F(Save, anUnreadableSaveIsRecoveredFromTheOneBefore) {
    start();
    saveTwice(*store);
    stop();
    test::writeFile(saveFile(), "damaged");

    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Recovered);
    EXPECT_EQ(store->getDiamondsInventory(), 510); // one save's progress lost, no more
    EXPECT_EQ(DumpRegistry::collect()["data"]["saveFile"], "recovered");
    EXPECT_EQ(StorageNotices::latest(), SaveSerial::kRecoveredNotice);
    ASSERT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(test::readFile(keptAside()[0]), "damaged");
    stop();

    // Quitting before the next save recovers again; the next save makes a main file.
    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Recovered);
    // The recovered 510 plus 1 gives the 511 expected after the next load.
    store->setDiamondsInventory(1);
    stop();
    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Loaded);
    EXPECT_EQ(store->getDiamondsInventory(), 511);
}

TEST_F(Save, withBothCopiesUnreadableTheGameSaysItStartsAfresh) {
    start();
    saveTwice(*store);
    stop();
    test::writeFile(saveFile(), "damaged");
    test::writeFile(dir / "MySaveData.dat.bak", "damaged too");
    start();
    EXPECT_EQ(store->saveFile, SaveFileState::Unreadable);
    EXPECT_EQ(store->playerData, PlayerData());
    EXPECT_EQ(StorageNotices::latest(), SaveSerial::kResetNotice);
}

TEST_F(Save, aSaveFailingAtAnyStepSaysWhyKeepsBothFilesAndTheNextSaveRetries) {
    for (WriteStep step : {WriteStep::CreateTemp, WriteStep::Write, WriteStep::Flush, WriteStep::Replace,
                           WriteStep::FlushFolder}) {
        SCOPED_TRACE(writeStepName(step));
        start();
        saveTwice(*store);
        const std::string file = test::readFile(saveFile()), backup = test::readFile(dir / "MySaveData.dat.bak");
        const unsigned notices = StorageNotices::serial();
        // The hook returns an errno to make a step fail and 0 to let it go ahead, so exactly one
        // kind of step fails in each round.
        setWriteFaultHook([step](WriteStep s, const std::filesystem::path&) { return s == step ? ENOSPC : 0; });
        store->setDiamondsInventory(5);
        setWriteFaultHook({});
        EXPECT_EQ(test::readFile(saveFile()), file);
        EXPECT_EQ(test::readFile(dir / "MySaveData.dat.bak"), backup);
        // 530 from the two saves plus 5: the change stays in memory although the disk still holds
        // 530.
        EXPECT_EQ(store->getDiamondsInventory(), 535); // the game runs on with what it has
        EXPECT_EQ(StorageNotices::serial(), notices + 1);
        EXPECT_EQ(StorageNotices::latest(), "Progress could not be saved: disk full");
        EXPECT_EQ(DumpRegistry::collect()["data"]["saveFailure"], "disk full");

        // Adding 0 leaves the balance alone but still saves, so this is the retry, and its success
        // clears the recorded failure.
        store->setDiamondsInventory(0);
        EXPECT_EQ(readSave().Diamonds, 535);
        EXPECT_EQ(DumpRegistry::collect()["data"]["saveFailure"], "");
        stop();
        // Both copies must go, or the next round would load or recover an old balance instead of
        // starting at 500, and the expected 535 would be wrong.
        std::filesystem::remove(saveFile());
        std::filesystem::remove(dir / "MySaveData.dat.bak");
    }
}

TEST_F(Save, aSymlinkedSaveIsWrittenThroughToItsTarget) {
    std::filesystem::create_directory(dir / "synced");
    PlayerData d;
    d.Diamonds = 42;
    test::writeFile(dir / "synced" / "MySaveData.dat", encodeSaveFile(d));
    // The relative target is resolved from the link's own folder. A save that renamed a new file
    // over the link would turn it into a regular file, which the is_symlink check catches.
    std::filesystem::create_symlink("synced/MySaveData.dat", saveFile());
    start();
    EXPECT_EQ(store->getDiamondsInventory(), 42);
    store->setDiamondsInventory(1);
    EXPECT_TRUE(std::filesystem::is_symlink(saveFile()));
    EXPECT_EQ(readSave().Diamonds, 43);
}

TEST_F(Save, aRecordTooLargeToReadBackIsNotWritten) {
    start();
    store->setDiamondsInventory(1);
    const std::string before = test::readFile(saveFile());
    // This string alone is as long as the limit, so the other keys and the frame push the file
    // over it.
    store->playerData.freeUpgradeOfferDecision.assign(kMaxSaveFileBytes, 'x');
    EXPECT_FALSE(save->SaveData());
    EXPECT_EQ(test::readFile(saveFile()), before);
    EXPECT_EQ(StorageNotices::latest(), "Progress could not be saved: too large");
}

TEST_F(Save, resetDeletesTheBackupToo) {
    start();
    // Two saves are needed for a backup to exist; without one the second check would pass without
    // testing anything.
    saveTwice(*store);
    save->ResetData();
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    EXPECT_FALSE(std::filesystem::exists(dir / "MySaveData.dat.bak"));
}

// The child saves in a loop; the parent kills it at random moments once it has saved. The file
// must always read back as one whole record.
TEST_F(Save, killingTheProcessMidSaveNeverLeavesABrokenFile) {
    start();
    // Saves once so that a main file exists, then stops, so each child builds its own objects
    // after the fork.
    store->setDiamondsInventory(0);
    stop();
    std::mt19937 rng(1234);
    int savedBefore = 0;
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Record lengths vary between rounds and from save to save, so a file mixing an old and a
        // new record would be unlikely to decode.
        const size_t pad = rng() % 4000;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            start();
            // The loop has no exit: the child ends only by SIGKILL and so never reaches the
            // parent's checks or the fixture's clean-up.
            for (bool first = true;; first = false) {
                // Distance and diamonds each rise by 1 in the same save, so any whole record
                // satisfies diamonds = 500 + distance, for example 512 and 12.
                store->playerData.totalDistanceTravelled += 1;
                store->playerData.freeUpgradeOfferDecision.assign(
                    (pad + store->playerData.totalDistanceTravelled) % 4000, 'x');
                store->setDiamondsInventory(1);
                if (first) (void)!::write(ready[1], "s", 1);
            }
        }
        ::close(ready[1]);
        // With the parent's write end closed, read returns 0 if the child dies before its first
        // save; otherwise it would block forever.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never saved";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(rng() % 5000));
        ::kill(child, SIGKILL);
        // Waiting for the child to be gone ensures that nothing is still writing when the files
        // are read.
        int status = 0;
        ::waitpid(child, &status, 0);

        PlayerData d, previous;
        std::string reason;
        ASSERT_TRUE(decodeSaveFile(test::readFile(saveFile()), d, reason))
            << "round " << round << ": " << reason;
        if (std::filesystem::exists(dir / "MySaveData.dat.bak")) {
            ASSERT_TRUE(decodeSaveFile(test::readFile(dir / "MySaveData.dat.bak"), previous, reason))
                << "round " << round << ": backup: " << reason;
            // Every child save raises the distance, so the backup must be strictly behind the main
            // file.
            EXPECT_LT(previous.totalDistanceTravelled, d.totalDistanceTravelled) << round;
        }
        EXPECT_EQ(d.Diamonds, 500 + d.totalDistanceTravelled) << round;
        // The child reported at least one finished save, so the distance must have grown since the
        // last round; an equal value would mean that save was lost.
        EXPECT_GT(d.totalDistanceTravelled, savedBefore) << round;
        savedBefore = d.totalDistanceTravelled;
    }
    // Temporaries of killed writers do not pile up.
    start();
    store->setDiamondsInventory(0);
    int temps = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        temps += e.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(temps, 0);
}

} // namespace
} // namespace hl
