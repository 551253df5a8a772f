/*
 * Checks the settings pop-up, the audio it mutes, the choice of rant language, the statistics, the
 * credits and the loading of the menu links. Most tests work through Prefs: a click handler
 * changes a stored value, and the visuals or the audio are then compared with it. Locale
 * variables, the platform and the URL opener belong to the whole process, so the tests that change
 * them set them again before they end.
 */
#include "tests/ui/MenuFixture.h"

#include "engine/core/Log.h"
#include "ui/MenuLinks.h"

#include <cstdlib>

namespace hl {
namespace {

using Settings = test::MenuFixture;

// Restores a locale variable when the test ends.
struct EnvVar {
    const char* name;
    // A copy, because the text getenv points to may change or vanish with a later setenv or
    // unsetenv.
    std::string saved;
    // Tells an unset variable from one set to empty text: the first is restored with unsetenv, the
    // second with setenv.
    bool had;
    explicit EnvVar(const char* n) : name(n), had(std::getenv(n) != nullptr) {
        if (had) saved = std::getenv(n);
    }
    ~EnvVar() {
        if (had)
            setenv(name, saved.c_str(), 1);
        else
            unsetenv(name);
    }
};

TEST_F(Settings, togglesSwapZeroAndOneAndLeaveAnyOtherStoredValue) {
    struct Case {
        const char* key;
        // This type selects the form without arguments; OnClickControl also has one that takes an
        // int.
        void (SettingsPopUp::*toggle)();
        int stored, after;
    };
    start();
    // The last row guards the odd value: a toggle computed as 1 - x would turn 2 into -1, but 2
    // has to stay 2.
    const Case cases[] = {
        {"isSound", &SettingsPopUp::OnClickSound, 0, 1},
        {"isSound", &SettingsPopUp::OnClickSound, 1, 0},
        {"isMusic", &SettingsPopUp::OnClickMusic, 0, 1},
        {"isPlayerLeftHanded", &SettingsPopUp::OnClickPlayerLeftHanded, 1, 0},
        {"CONTROL", &SettingsPopUp::OnClickControl, 0, 1},
        {"CONTROL", &SettingsPopUp::OnClickControl, 1, 0},
        {"CONTROL", &SettingsPopUp::OnClickControl, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Prefs::setInt(c.key, c.stored);
        SettingsPopUp& m = *settings;
        (m.*(c.toggle))();
        EXPECT_EQ(Prefs::getInt(c.key), c.after);
    }
}

TEST_F(Settings, visualsFollowTheStoredValues) {
    start();
    Prefs::setInt("CONTROL", 2); // written by the set form of OnClickControl
    Prefs::setInt("isSound", 1);
    Prefs::setInt("isPlayerLeftHanded", 1);
    settings->loadSettingVisuals();
    EXPECT_EQ(settings->control->text, "TOUCH");
    // A stored 1 means muted for isSound, so its object is off, while a 1 for isPlayerLeftHanded
    // turns its object on. isMusic has not been stored, which counts as not muted.
    EXPECT_FALSE(settings->sound->activeSelf());
    EXPECT_TRUE(settings->music->activeSelf());
    EXPECT_TRUE(settings->playerLeftHanded->activeSelf());

    settings->OnClickSound();
    EXPECT_TRUE(settings->sound->activeSelf());
    settings->OnClickControl(0); // stores, refreshes nothing
    EXPECT_EQ(Prefs::getInt("CONTROL"), 0);
    EXPECT_EQ(settings->control->text, "TOUCH");
    // Goes from the stored 0 to 1 and refreshes the text. 1 reads TOUCH just as the 2 did at the
    // start, so only the stored value shows the change.
    settings->OnClickControl();
    EXPECT_EQ(settings->control->text, "TOUCH");
    EXPECT_EQ(Prefs::getInt("CONTROL"), 1);
}

TEST_F(Settings, mutedSoundPlaysNoClickAndMutedMusicStaysSilentAtStartUp) {
    // Stored before start(), because that is where the music either begins or stays silent.
    Prefs::setInt("isMusic", 1);
    Prefs::setInt("isSound", 1);
    start();
    EXPECT_FALSE(audio->backgroundMusic->isPlaying());
    audio->playMenuAudio(AudioClipType::button);
    EXPECT_FALSE(audio->mainMenuAS->isPlaying());

    settings->OnClickSound();
    audio->playMenuAudio(AudioClipType::upgrade);
    EXPECT_TRUE(audio->mainMenuAS->isPlaying());
    // The first click starts the music that start() had held back; the second pauses it and stores
    // 1 again.
    settings->OnClickMusic();
    EXPECT_TRUE(audio->backgroundMusic->isPlaying());
    settings->OnClickMusic();
    EXPECT_TRUE(audio->backgroundMusic->isPaused());
    EXPECT_EQ(Prefs::getInt("isMusic"), 1);
}

TEST_F(Settings, musicStartsAtStartUpOnAFreshInstall) {
    // Nothing is stored under isMusic here, and a missing value must not count as muted.
    start();
    EXPECT_TRUE(audio->backgroundMusic->isPlaying());
}

TEST_F(Settings, openingSettingsChoosesTheRantLanguageFromTheRegionOnce) {
    // Both variables are saved before either is changed. LC_ALL is then removed because it would
    // win over LANG.
    EnvVar all("LC_ALL"), lang("LANG");
    unsetenv("LC_ALL");
    setenv("LANG", "ur_PK.UTF-8", 1);
    start();
    // start() must not choose the language itself: the missing key is what lets the first opening
    // of the settings pick one.
    ASSERT_FALSE(Prefs::hasKey("ENEMYDIALOGUE"));
    settings->OnClickSettings();
    EXPECT_EQ(Prefs::getInt("ENEMYDIALOGUE"), 1);
    EXPECT_TRUE(active(GameScreen::Settings));
    EXPECT_EQ(ui->currentScreen(), GameScreen::Menu);

    // Once chosen, the player's choice stays.
    Prefs::setInt("ENEMYDIALOGUE", 4);
    // The United States would give 0, so a 4 that survives shows that the region is not applied a
    // second time.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    settings->OnClickSettings();
    EXPECT_EQ(Prefs::getInt("ENEMYDIALOGUE"), 4);
}

TEST(RantLanguage, regionsPickTheirLanguageAndEveryOtherRegionEnglish) {
    struct Case {
        const char* region;
        int language;
    };
    // The lookup is case-sensitive: PK gives 1 but pk falls back to 0. That works because
    // platformRegion() returns capitals. An empty region, which it returns for C or POSIX, also
    // gives English.
    for (auto c : {Case{"PK", 1}, Case{"IN", 1}, Case{"CN", 2}, Case{"MO", 2}, Case{"SG", 2}, Case{"TW", 2},
                   Case{"DZ", 3}, Case{"CF", 3}, Case{"KM", 3}, Case{"AE", 3}, Case{"YE", 3}, Case{"TH", 4},
                   Case{"US", 0}, Case{"DE", 0}, Case{"", 0}, Case{"pk", 0}})
        EXPECT_EQ(rantLanguageForRegion(c.region), c.language) << c.region;
}

TEST(RantLanguage, theRegionComesFromLcAllThenLang) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* region;
    };
    EnvVar all("LC_ALL"), lang("LANG");
    // An empty LC_ALL counts as unset, so LANG's ar-EG gives EG. POSIX does count as set, so it
    // hides ur_PK and leaves no region. Either _ or - may precede the region, and whatever follows
    // it is dropped: zh_tw.UTF-8@x gives TW.
    for (auto c : {Case{"th_TH.UTF-8", "en_US.UTF-8", "TH"}, Case{nullptr, "zh_tw.UTF-8@x", "TW"},
                   Case{"", "ar-EG", "EG"}, Case{nullptr, "C", ""}, Case{nullptr, nullptr, ""},
                   Case{"POSIX", "ur_PK", ""}}) {
        // A nullptr in the table stands for a variable that does not exist, which setenv cannot
        // express.
        if (c.lcAll)
            setenv("LC_ALL", c.lcAll, 1);
        else
            unsetenv("LC_ALL");
        if (c.lang)
            setenv("LANG", c.lang, 1);
        else
            unsetenv("LANG");
        EXPECT_EQ(platformRegion(), c.region) << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(Settings, statisticsShowTheLifetimeTotals) {
    start();
    // The nearest float lies just below 1.005, at about 1.004999995, so two decimals give 1.00 and
    // not 1.01.
    store->playerData.hoursPlayed = 1.005f;
    store->playerData.totalVehiclesDestroyed = 12;
    store->playerData.totalDistanceTravelled = 45210;
    store->playerData.highestDistanceTravelled = 3900;
    store->playerData.totalEnemiesKilled = 7;
    mainMenu->OnClickPlayerStats();
    EXPECT_TRUE(active(GameScreen::PlayerStats));
    EXPECT_EQ(mainMenu->hoursPlayed->text, "1.00");
    EXPECT_EQ(mainMenu->totalVehiclesDestroyed->text, "12");
    EXPECT_EQ(mainMenu->totalDistanceTravelled->text, "45210m");
    EXPECT_EQ(mainMenu->highestDistanceTravelled->text, "3900m");
    EXPECT_EQ(mainMenu->totalEnemiesKilled->text, "7");
    // The file is read while the fixture is still running, so the event has to be on disk as soon
    // as the statistics have opened.
    std::string events = test::readFile(dir / "analytics.jsonl");
    EXPECT_NE(events.find(R"("screen":"PlayerStats")"), std::string::npos) << events;
}

// A configured link opens; one without a page says so on the credits and opens nothing; the
// store page exists on the phones only, and the desktop hides its RATE US.
TEST_F(Settings, linksOpenWhereTheyExistAndSaySoWhereTheyDoNot) {
    // Static, so the lambda below can use it without a capture. It therefore outlives the test
    // body and has to be emptied first.
    static std::vector<std::string> opened;
    opened.clear();
    Application::setUrlOpener([](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    start();
    auto& notice = ui::createUiObject(scene, "linkNotice", &body(GameScreen::Credits)).gameObject().addComponent<ui::Text>();
    GameObject& rate = ui::createUiObject(scene, "buttonRateUS", &body(GameScreen::Credits)).gameObject();
    mainMenu->linkNotice.reset(&notice);
    mainMenu->rateUsButton.reset(&rate);
    // The second and fourth links, the profile and the iPhone's store page, are empty and must
    // lead to a notice; the first and third must open.
    mainMenu->links = {"https://videos.example/brisklore", "", "https://store.example/android", ""};

    mainMenu->OnClickCredits();
    EXPECT_FALSE(rate.activeSelf());
    mainMenu->OnClickBrisklore();
    EXPECT_EQ(notice.text, "");
    mainMenu->OnClickDravikLinkedin();
    EXPECT_EQ(notice.text, MainMenu::kNoProfile);
    mainMenu->OnClickRateUS(); // the desktop has no store page
    EXPECT_EQ(opened, std::vector<std::string>{"https://videos.example/brisklore"});

    Application::setPlatform(RuntimePlatform::Android);
    mainMenu->OnClickCredits();
    EXPECT_TRUE(rate.activeSelf());
    EXPECT_EQ(notice.text, ""); // a fresh look each time the credits open
    mainMenu->OnClickRateUS();
    Application::setPlatform(RuntimePlatform::IPhonePlayer);
    mainMenu->OnClickRateUS();
    EXPECT_EQ(notice.text, MainMenu::kNoStorePage);
    // The opener writes to this test's list, so it is taken out again along with the phone
    // platform before other tests run.
    Application::setPlatform(RuntimePlatform::Editor);
    Application::setUrlOpener(nullptr);
    // Of the five link clicks only two opened a page: the desktop's RATE US and the two empty
    // links added nothing.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://videos.example/brisklore", "https://store.example/android"}));
}

} // namespace
} // namespace hl

namespace hl {
namespace {

TEST(MenuLinksFile, aBadFileOrFieldLeavesThatLinkEmptyAndOpensNothing) {
    test::TempDir dir;
    struct Case {
        const char* what;
        const char* json; // nullptr: no file
        std::string brisklore, rateUsIOS;
    };
    // The first row is recognised by its text and reads the real file, so its empty columns are
    // not compared. In the last row the number spoils only its own field, and rateUsIOS from the
    // same file is still read.
    const Case cases[] = {
        {"shipped", nullptr, "", ""},
        {"missing file", nullptr, "", ""},
        {"not JSON", "{ brisklore: ", "", ""},
        {"a field that is not text", R"({"brisklore": 7, "rateUsIOS": "https://example.com/ios"})", "",
         "https://example.com/ios"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuLinks links;
        if (std::string(c.what) == "shipped") {
            // Our pages or none: no placeholder address ships.
            const int errors = Log::errorCount();
            links = MenuLinks::load(std::filesystem::path(HL_TEST_ASSET_DIR) / "links.json");
            EXPECT_EQ(Log::errorCount(), errors);
            for (const std::string* url :
                 {&links.brisklore, &links.dravikLinkedin, &links.rateUsAndroid, &links.rateUsIOS}) {
                // rfind from position 0 can match only at the very start, which makes this a
                // prefix test.
                EXPECT_TRUE(url->empty() || url->rfind("https://", 0) == 0) << *url;
                EXPECT_EQ(url->find("example"), std::string::npos) << *url;
            }
            continue;
        }
        std::filesystem::path file = dir / "links.json";
        // Clears what an earlier row wrote, so that a row without JSON finds no file.
        std::filesystem::remove(file);
        if (c.json) test::writeFile(file, c.json);
        int errors = Log::errorCount();
        links = MenuLinks::load(file);
        // Falling back to empty links is not enough: each bad file must also log an error, counted
        // from just before this load.
        EXPECT_GT(Log::errorCount(), errors);
        EXPECT_EQ(links.brisklore, c.brisklore);
        EXPECT_EQ(links.rateUsIOS, c.rateUsIOS);
    }
    // With no address there is nothing to open, and open() has to report that by returning false.
    EXPECT_FALSE(MenuLinks::open("", "nothing"));
}

} // namespace
} // namespace hl
