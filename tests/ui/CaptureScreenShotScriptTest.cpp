/*
 * Checks the screenshot component in two ways: the file name it builds from a prefix and a given
 * time, and what a held key leaves behind when there is no frame to read. The second test fixes
 * the clock so that it knows which file to look for.
 */
#include "ui/CaptureScreenShotScript.h"
#include "engine/platform/Application.h"
#include "tests/ui/MotionFixture.h"

namespace hl {
namespace {

class CaptureScreenShotScriptTest : public test::MotionFixture {};

TEST_F(CaptureScreenShotScriptTest, namesTheFileByTheLocalDateAndTimeWithItsSeparatorsAsDashes) {
    struct Case {
        LocalDateTime at;
        const char* name;
    };
    // Month, day and time parts are padded to two digits: 4, 5, 9 gives 04-05-09.
    const Case cases[] = {{{2026, 12, 31, 4, 5, 9}, "shots/hoverlane-2026-12-31-04-05-09.png"},
                          {{2027, 1, 2, 23, 59, 59}, "shots/hoverlane-2027-01-02-23-59-59.png"}};
    for (const Case& c : cases)
        EXPECT_EQ(CaptureScreenShotScript::fileNameFor("shots/hoverlane-", c.at), c.name);
}

// Without a renderer (a headless run) holding the key writes nothing and says so once.
TEST_F(CaptureScreenShotScriptTest, writesNothingWithoutAFrameToRead) {
    auto& shot = scene.createObject("Screenshots").addComponent<CaptureScreenShotScript>();
    const LocalDateTime at{2026, 12, 31, 4, 5, 9};
    Application::setClockOverride(&at);
    frame([] { Input::feedKey("U", true); });
    frame();
    // The override was given the address of a local, so it is cleared before that goes out of
    // scope.
    Application::setClockOverride(nullptr);
    EXPECT_TRUE(shot.lastFile.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "screenshots" / "hoverlane-2026-12-31-04-05-09.png"));
    EXPECT_EQ(shot.path, (dir / "screenshots" / "hoverlane-").string()); // in the data folder
}

} // namespace
} // namespace hl
