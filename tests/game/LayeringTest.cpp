// The game's folders may include only folders below them; the engine includes nothing of the game.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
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

// Every `#include "folder/..."` of one file that names a folder of the order above.
std::vector<std::string> included_folders(const fs::path& file) {
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z]+)/)");
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, include) && rank_of(m[1]) >= 0) found.push_back(m[1]);
    }
    return found;
}

} // namespace

TEST(Layering, noFolderIncludesAFolderAboveIt) {
    const fs::path root = HL_TEST_SOURCE_DIR;
    std::vector<std::string> faults;
    int files = 0;
    for (const std::string& folder : kOrder) {
        for (auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            for (const std::string& used : included_folders(entry.path()))
                if (rank_of(used) > rank_of(folder))
                    faults.push_back(fs::relative(entry.path(), root).string() + " includes " + used + "/");
        }
    }
    EXPECT_GT(files, 100); // the folders were found at all
    for (const auto& f : faults) ADD_FAILURE() << f;
}
