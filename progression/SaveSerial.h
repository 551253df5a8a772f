#pragma once
#include "engine/core/Component.h"

#include <filesystem>

namespace hl {

// Writes the store's record to "MySaveData.dat" in the data folder and reads it back at start-up.
// A save replaces the file atomically; a file that cannot be read is kept aside, never
// overwritten, and the game runs on the default record.
class SaveSerial : public Component {
public:
    static constexpr const char* kFileName = "MySaveData.dat";
    static constexpr int kKeepUnreadable = 3; // unreadable files kept beside the save

    bool resetData = false; // authored: in the editor, start from defaults by deleting the save

    explicit SaveSerial(bool resetData = false) : resetData(resetData) {}
    static SaveSerial* Instance();
    static std::filesystem::path savePath();

    void awake() override;
    void onDestroy() override;

    // Replaces the save file with the store's live record; false (and logged) when it could not.
    bool SaveData();
    // Reads the save file, if there is one, and hands its record to the store.
    void LoadGame();
    // Deletes the save file if it exists.
    void ResetData();

private:
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool saveBlocked = false;
};

} // namespace hl
