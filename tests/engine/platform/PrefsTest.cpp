#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(PrefsTest, valuesSurviveAReload) {
    test::TempDir dir;
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getInt("Session", 0), 0);
    EXPECT_FALSE(Prefs::hasKey("Session"));
    Prefs::setInt("Session", 3);
    Prefs::setFloat("TiltSensitivity", 0.35f);
    Prefs::load(dir.path());
    EXPECT_EQ(Prefs::getInt("Session", 0), 3);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TiltSensitivity", 1), 0.35f);
    // A key read with the other type gives the fallback, as the store keeps types apart.
    EXPECT_EQ(Prefs::getInt("TiltSensitivity", -1), -1);
    Prefs::deleteKey("Session");
    Prefs::load(dir.path());
    EXPECT_FALSE(Prefs::hasKey("Session"));
}

TEST(PrefsTest, corruptFileIsKeptAsideAndDefaultsUsed) {
    struct Case { const char* name; const char* text; };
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

TEST(ApplicationTest, opensOnlyPlainWebLinks) {
    static std::string opened;
    Application::setUrlOpener([](const std::string& url) {
        opened = url;
        return true;
    });
    struct Case { const char* url; bool ok; };
    for (auto c : {Case{"https://example.com/rate", true}, Case{"http://example.com", true},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://example.com/a b", false}, Case{"--help", false}, Case{"https://", false}}) {
        opened.clear();
        EXPECT_EQ(Application::openURL(c.url), c.ok) << c.url;
        EXPECT_EQ(opened, c.ok ? c.url : "") << c.url;
    }
    Application::setUrlOpener(nullptr);
}
