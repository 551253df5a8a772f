/*
 * Drives the settings store through real files in a fresh temporary folder per test and checks
 * what a reload, a damaged or oversized file and a failed write leave behind. Prefs is called
 * statically, so its values and limits, the write fault hook and the link opener are shared by the
 * whole process. A Prefs test therefore loads its own folder before it sets or reads values, and a
 * test that installs a hook, limit or opener takes it out again. Loading the same folder a second
 * time shows that a value reached the disk and not only memory. The link check on Application
 * stands apart from the store.
 */
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/StorageNotices.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace hl;

TEST(PrefsTest, valuesSurviveAReload) {
    test::TempDir dir;
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getInt("Session", 0), 0);
    // Asked after getInt on purpose: reading with a fallback must not create the key.
    EXPECT_FALSE(Prefs::hasKey("Session"));
    Prefs::setInt("Session", 3);
    Prefs::setFloat("TiltSensitivity", 0.35f);
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getInt("Session", 0), 3);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TiltSensitivity", 1), 0.35f);
    // A key read with the other type gives the fallback, as the store keeps types apart.
    EXPECT_EQ(Prefs::getInt("TiltSensitivity", -1), -1);
    // The removal has to reach the file as well, or the reload below would bring Session back as
    // 3.
    Prefs::deleteKey("Session");
    Prefs::load(dir.path());
    EXPECT_FALSE(Prefs::hasKey("Session"));
}

TEST(PrefsTest, corruptFileIsKeptAsideAndDefaultsUsed) {
    struct Case { const char* name; const char* text; };
    // The texts fail at different depths: one stops before its closing braces, one is valid JSON
    // with an array at the root, one has a string where an object naming the type belongs, and
    // 99999999999 is beyond 2147483647, the largest 32-bit int.
    for (auto c : {Case{"not json", "{\"isSound\": {\"int\": 1"}, Case{"wrong shape", "[1, 2, 3]"},
                   Case{"wrong value", "{\"isSound\": \"loud\"}"},
                   Case{"out of range", "{\"Session\": {\"int\": 99999999999}}"}}) {
        test::TempDir dir;
        test::writeFile(dir / "prefs.json", c.text);
        Prefs::load(dir.path());
        EXPECT_FALSE(Prefs::hasKey("isSound")) << c.name;
        EXPECT_FALSE(Prefs::hasKey("Session")) << c.name;
        int asideCount = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("prefs.json.bad", 0) == 0) {
                asideCount++;
                EXPECT_EQ(test::readFile(e.path()), c.text) << c.name; // kept whole
            }
        EXPECT_EQ(asideCount, 1) << c.name;
        // The next write starts a fresh file and leaves the kept copy alone.
        Prefs::setInt("isSound", 1);
        Prefs::load(dir.path());
        EXPECT_EQ(Prefs::getInt("isSound"), 1) << c.name;
    }
}

namespace {
// Counts the entries whose name starts with the prefix. rfind from position 0 can match only at
// the start, and the comparison adds 1 or 0, so prefs.json and prefs.json.bak do not count.
int keptAside(const std::filesystem::path& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir))
        n += e.path().filename().string().rfind("prefs.json.bad-", 0) == 0;
    return n;
}
} // namespace

// A file that cannot be read at all is as good as lost only if it is written over.
TEST(PrefsTest, anUnreadableFileIsKeptAsideNotOverwritten) {
    struct Case { const char* what; void (*make)(const std::filesystem::path&); };
    // Opening a FIFO for reading normally waits for a writer, so a loader that just opened the
    // path would hang here. The lambdas capture nothing, which lets them convert to the plain
    // function pointer.
    for (auto c : {Case{"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
                   Case{"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
                   Case{"too large", [](const std::filesystem::path& p) {
                        // The padding sits inside the braces, so this is valid JSON and only its
                        // size can turn it away: kMaxFileBytes spaces and 17 other characters.
                        test::writeFile(p, "{\"x\": {\"int\": 1}" + std::string(Prefs::kMaxFileBytes, ' ') + "}");
                    }}}) {
        test::TempDir dir;
        c.make(dir / "prefs.json");
        Prefs::load(dir.path());
        Prefs::setInt("Session", 1);
        // Counted after the write, as that is the step that could replace the unreadable entry.
        EXPECT_EQ(keptAside(dir.path()), 1) << c.what;
        EXPECT_EQ(Prefs::getInt("Session"), 1) << c.what;
        Prefs::load(dir.path());
        EXPECT_EQ(Prefs::getInt("Session"), 1) << c.what; // the new file is a real one
    }
}

TEST(PrefsTest, aLargeFileIsRefusedNamingTheLimit) {
    test::TempDir dir;
    // One byte past the limit. Blanks alone are not JSON either, so the logged text is what tells
    // a refusal for size from a parse error.
    test::writeFile(dir / "prefs.json", std::string(Prefs::kMaxFileBytes + 1, ' '));
    testing::internal::CaptureStderr();
    Prefs::load(dir.path());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("prefs.json"), std::string::npos) << log;
    EXPECT_NE(log.find("over the limit of " + std::to_string(Prefs::kMaxFileBytes)), std::string::npos) << log;
}

TEST(PrefsTest, valuesReadFromTheFileAreClampedToWhatTheirControlCanSet) {
    test::TempDir dir;
    test::writeFile(dir / "prefs.json", R"({"TiltSensitivity": {"float": 1e37}, "CONTROL": {"int": -5},
        "Tutorialboost": {"int": 7}, "Session": {"int": 2147483647}, "Other": {"int": 9}})");
    Prefs::limit("TiltSensitivity", 0, 1);
    Prefs::limit("CONTROL", 0, 1);
    // Covers keys by how they begin, so Tutorialboost is clamped from 7 to 1 without being named.
    // Session and Other have no limit and come back as they were written.
    Prefs::limitPrefix("Tutorial", 0, 1);
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getFloat("TiltSensitivity"), 1.0f);
    EXPECT_EQ(Prefs::getInt("CONTROL"), 0);
    EXPECT_EQ(Prefs::getInt("Tutorialboost"), 1);
    EXPECT_EQ(Prefs::getInt("Session"), 2147483647);
    EXPECT_EQ(Prefs::getInt("Other"), 9);
    // Limits stay in force across a load, so they would clamp the same keys in later tests.
    Prefs::clearLimits();
}

TEST(PrefsTest, aFailedWriteKeepsTheSettingsSaysSoAndTheNextWriteRetries) {
    test::TempDir dir;
    Prefs::load(dir.path());
    Prefs::setInt("isSound", 1);
    const std::string before = test::readFile(dir / "prefs.json");
    const unsigned notices = StorageNotices::serial();
    // The hook answers with an errno for a step, and 0 lets the step go ahead. Only the Write step
    // fails here, and ENOSPC is what the notice words as a full disk.
    setWriteFaultHook([](WriteStep s, const std::filesystem::path&) { return s == WriteStep::Write ? ENOSPC : 0; });
    Prefs::setInt("isMusic", 1);
    setWriteFaultHook({});
    EXPECT_EQ(test::readFile(dir / "prefs.json"), before);
    EXPECT_EQ(Prefs::getInt("isMusic"), 1);
    EXPECT_EQ(StorageNotices::serial(), notices + 1);
    EXPECT_EQ(StorageNotices::latest(), "Settings could not be saved: disk full");

    // isMusic has not reached the disk yet. A write saves the whole store, so changing CONTROL
    // carries isMusic along.
    Prefs::setInt("CONTROL", 1);
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getInt("isMusic"), 1);
    EXPECT_EQ(Prefs::getInt("CONTROL"), 1);
}

TEST(PrefsTest, anUnreadableFileIsRecoveredFromItsBackup) {
    test::TempDir dir;
    Prefs::load(dir.path());
    Prefs::setInt("isSound", 1);
    Prefs::setInt("CONTROL", 1); // the file before this one is the backup
    test::writeFile(dir / "prefs.json", "{\"trunc");
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getInt("isSound"), 1);
    // The backup is one write behind, so recovery brings isSound back and loses the last change.
    EXPECT_FALSE(Prefs::hasKey("CONTROL"));
    EXPECT_EQ(StorageNotices::latest(), Prefs::kRecoveredNotice);
    EXPECT_EQ(keptAside(dir.path()), 1);

    // With both copies broken there is nothing to recover, so the store starts empty and gives the
    // other notice.
    test::writeFile(dir / "prefs.json.bak", "garbage");
    test::writeFile(dir / "prefs.json", "garbage");
    Prefs::load(dir.path());
    EXPECT_FALSE(Prefs::hasKey("isSound"));
    EXPECT_EQ(StorageNotices::latest(), Prefs::kResetNotice);
}

TEST(ApplicationTest, opensOnlyPlainWebLinks) {
    // Static, so the lambda below can use it without a capture.
    static std::string opened;
    Application::setUrlOpener([](const std::string& url) {
        opened = url;
        return true;
    });
    struct Case { const char* url; bool ok; };
    for (auto c : {Case{"https://example.com/rate", true}, Case{"http://example.com", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://example.com/a b", false}, Case{"--help", false}, Case{"https://", false}}) {
        // Cleared per case, so a refused link that still reached the opener would show up in the
        // second check.
        opened.clear();
        EXPECT_EQ(Application::openURL(c.url), c.ok) << c.url;
        EXPECT_EQ(opened, c.ok ? c.url : "") << c.url;
    }
    Application::setUrlOpener(nullptr);
}

// The file the store writes is one its loader reads back: compact, and a change that would pass the
// read cap is refused with the old file kept.
TEST(PrefsTest, writesOnlyWhatItsReaderAccepts) {
    test::TempDir dir;
    // Compact, just under the cap; indented it would be far over it.
    std::string text = "{";
    // An entry such as ,"k100001":{"int":1} takes 20 bytes, so the loop ends with a little under
    // 200 bytes to spare. Two short settings of about 20 bytes each still fit, but the 400
    // character key further down does not.
    for (int i = 0; text.size() < Prefs::kMaxFileBytes - 200; i++)
        text += (i ? "," : "") + std::string("\"k") + std::to_string(100000 + i) + "\":{\"int\":1}";
    text += "}";
    test::writeFile(dir / "prefs.json", text);
    Prefs::load(dir.path());
    // Stops the test if the large file was refused, since the size check below would then pass on
    // a nearly empty store.
    ASSERT_TRUE(Prefs::hasKey("k100000"));
    // Two changes, so that the backup is a file the store wrote too.
    Prefs::setInt("isSound", 1);
    Prefs::setInt("isMusic", 0);
    EXPECT_LE(std::filesystem::file_size(dir / "prefs.json"), Prefs::kMaxFileBytes);
    Prefs::load(dir.path());
    EXPECT_TRUE(Prefs::hasKey("k100000"));
    EXPECT_EQ(Prefs::getInt("isMusic", -1), 0);

    const std::string before = test::readFile(dir / "prefs.json");
    testing::internal::CaptureStderr();
    Prefs::setInt(std::string(400, 'x'), 7);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::readFile(dir / "prefs.json"), before);
    EXPECT_NE(log.find("over the limit of " + std::to_string(Prefs::kMaxFileBytes)), std::string::npos) << log;
    EXPECT_EQ(StorageNotices::latest().rfind(Prefs::kSaveFailedNotice, 0), 0u) << StorageNotices::latest();
    EXPECT_EQ(Prefs::getInt(std::string(400, 'x'), 0), 7); // kept in memory
    Prefs::load(dir.path());
    EXPECT_TRUE(Prefs::hasKey("k100000"));
}
