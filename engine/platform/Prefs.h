#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace hl {

// The preference store: int and float keys, kept as JSON ("prefs.json") in the data folder and
// written by atomic replace on every change (and on save()), keeping the one before as
// "prefs.json.bak". A file that cannot be read or parsed is kept aside and its backup loaded; with
// neither the store starts from defaults. A failed write keeps the settings in memory, posts a
// notice and is tried again at the next change.
class Prefs {
public:
    static constexpr size_t kMaxFileBytes = 256u << 10; // a few dozen keys take a few kilobytes
    static constexpr const char* kSaveFailedNotice = "Settings could not be saved";
    static constexpr const char* kRecoveredNotice = "Settings restored from the last good copy";
    static constexpr const char* kResetNotice = "Settings could not be read: back to defaults";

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
    // Takes the values of a prefs.json text (the loader's own parse); false with the reason, the
    // store unchanged, when it is not one.
    static bool loadText(const std::string& text, std::string& why);
    static nlohmann::ordered_json snapshot(); // every key present with its value

    // While held (a demo run), changes stay in memory and nothing is written; dropping the hold
    // puts back every value as it was when the hold began.
    static void holdChanges();
    static void dropHeldChanges();
    static bool changesHeld();
    static std::filesystem::path filePath();

    // The range each setting's control can set: values read from the file are clamped into it.
    static void limit(const std::string& key, double lo, double hi);
    static void limitPrefix(const std::string& prefix, double lo, double hi);
    static void clearLimits();
};

} // namespace hl
