// The installed game is a folder that runs from anywhere: no path from the build is compiled in.
#include "tests/e2e/GameProcess.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

using namespace hl;

TEST(InstallE2E, anInstalledCopyStartedFromAnotherFolderReachesTheMenu) {
    test::TempDir dir;
    // The build folder is taken to be the one holding the binary, and cmake --install reads its
    // install rules from there.
    const std::filesystem::path build = std::filesystem::path(HL_BINARY).parent_path();
    const std::string install = "cmake --install '" + build.string() + "' --prefix '" + (dir / "prefix").string() +
                                "' > '" + (dir / "install.log").string() + "' 2>&1";
    // The command's output went to a file, so a failure prints that file.
    ASSERT_EQ(std::system(install.c_str()), 0) << test::readFile(dir / "install.log");
    std::filesystem::create_directory(dir / "elsewhere");
    // Starting in an empty folder makes any path relative to the working directory fail. The data
    // folder is passed explicitly, which keeps the run inside the temporary directory.
    const std::string run = "cd '" + (dir / "elsewhere").string() + "' && '" + (dir / "prefix" / "bin" / "hoverlane").string() +
                            "' --headless --frames 30 --data-dir '" + (dir / "data").string() + "' --dump '" +
                            (dir / "d.json").string() + "' > '" + (dir / "run.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0) << test::readFile(dir / "run.log");
    auto d = nlohmann::json::parse(test::readFile(dir / "d.json"));
    EXPECT_EQ(d["screen"], "Menu");
    const std::string log = test::readFile(dir / "run.log");
    // Reaching the menu could also work with the build's own assets, so the log must name the
    // installed folder.
    EXPECT_NE(log.find("assets: " + (dir / "prefix" / "share" / "hoverlane" / "assets").string()), std::string::npos)
        << log;
    EXPECT_EQ(d["errors"], 0) << test::readFile(dir / "run.log"); // the catalogue, tuning and fonts were found
}
