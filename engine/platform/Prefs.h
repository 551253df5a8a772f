#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace hl {

// The preference store: int and float keys, kept as JSON ("prefs.json") in the data folder and
// written by atomic replace on every change (and on save()). A file that does not parse is kept
// aside, reported in the log, and the store starts from defaults.
class Prefs {
public:
    static int getInt(const std::string& key, int fallback = 0);
    static float getFloat(const std::string& key, float fallback = 0);
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    static void save();

    // Loads from `folder` (the data folder by default); called at start-up and by tests.
    static void load(const std::filesystem::path& folder);
    static nlohmann::ordered_json snapshot(); // every key present with its value
    static std::filesystem::path filePath();
};

} // namespace hl
