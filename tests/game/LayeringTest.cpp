// The game's folders may include only folders below them; the engine includes nothing of the game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Bottom to top, as the README's layout writes it.
const std::vector<std::string> kOrder = {"engine", "services", "progression", "run", "world", "ride", "ui", "bot", "game", "app"};

int rank_of(const std::string& folder) {
    for (size_t i = 0; i < kOrder.size(); ++i)
        if (kOrder[i] == folder) return int(i);
    return -1;
}

// The top folder (under root) of every include of one file that names a folder of the order above,
// in each form the compiler would find it: "folder/...", <folder/...> and "../folder/..." (a path
// that climbs out of the file's own folder).
std::vector<std::string> included_folders(const fs::path& root, const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const fs::path named = m[1].str();
        std::string top = named.begin()->string();
        if (top == "..") {
            const fs::path resolved = fs::relative((file.parent_path() / named).lexically_normal(), root);
            top = resolved.begin()->string();
        }
        if (rank_of(top) >= 0) found.push_back(top);
    }
    return found;
}

// "file includes folder/" for every include against the order, and how many files were read.
std::vector<std::string> layering_faults(const fs::path& root, int& files) {
    std::vector<std::string> faults;
    files = 0;
    for (const std::string& folder : kOrder) {
        if (!fs::exists(root / folder)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            for (const std::string& used : included_folders(root, entry.path()))
                if (rank_of(used) > rank_of(folder))
                    faults.push_back(fs::relative(entry.path(), root).string() + " includes " + used + "/");
        }
    }
    return faults;
}

} // namespace

TEST(Layering, noFolderIncludesAFolderAboveIt) {
    int files = 0;
    const std::vector<std::string> faults = layering_faults(HL_TEST_SOURCE_DIR, files);
    EXPECT_GT(files, 100); // the folders were found at all
    for (const auto& f : faults) ADD_FAILURE() << f;
}

// A planted tree: each upward form is caught, and includes that stay below (or name no folder of
// the order) are not.
TEST(Layering, catchesEveryFormOfAnUpwardInclude) {
    const fs::path root = fs::temp_directory_path() / ("hl-layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "world" / "parts");
    fs::create_directories(root / "engine" / "core");
    std::ofstream(root / "world" / "Road.cpp") << "#include \"ui/Hud.h\"\n"
                                                  "#include <ride/Player.h>\n"
                                                  "  #  include \"../game/Wiring.h\"\n"
                                                  "#include \"progression/Garage.h\"\n"
                                                  "#include <vector>\n"
                                                  "#include <nlohmann/json.hpp>\n";
    std::ofstream(root / "world" / "parts" / "Lane.h") << "#include \"../../bot/Pilot.h\"\n"
                                                          "#include \"../Road.h\"\n"
                                                          "#include \"../../services/Ads.h\"\n";
    std::ofstream(root / "engine" / "core" / "Log.cpp") << "#include <services/Settings.h>\n";

    int files = 0;
    std::vector<std::string> faults = layering_faults(root, files);
    std::sort(faults.begin(), faults.end());
    fs::remove_all(root);
    EXPECT_EQ(files, 3);
    EXPECT_EQ(faults, (std::vector<std::string>{"engine/core/Log.cpp includes services/", "world/Road.cpp includes game/",
                                                "world/Road.cpp includes ride/", "world/Road.cpp includes ui/",
                                                "world/parts/Lane.h includes bot/"}));
}
