#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"

#include <filesystem>

namespace hl {

// Writes the store's record to "MySaveData.dat" in the data folder and reads it back at start-up.
// A save replaces the file atomically and keeps the one before as "MySaveData.dat.bak". A file that
// cannot be read is kept aside, never overwritten, and its backup is loaded instead; only when
// both are unreadable does the game run on the default record. Failures and recoveries are said
// in the log and on screen.
class SaveSerial : public Component, public GlobalInstance<SaveSerial, "SaveSerial"> {
public:
    static constexpr const char* kFileName = "MySaveData.dat";
    static constexpr int kKeepUnreadable = 3; // unreadable files kept beside the save
    static constexpr const char* kSaveFailedNotice = "Progress could not be saved";
    static constexpr const char* kRecoveredNotice = "Progress restored from the last good copy";
    static constexpr const char* kResetNotice = "Saved progress could not be read: starting afresh";

    bool resetData = false; // authored: in the editor, start from defaults by deleting the save

    explicit SaveSerial(bool resetData = false) : resetData(resetData) {}
    static std::filesystem::path savePath();

    void awake() override;
    void onDestroy() override;

    // Replaces the save file with the store's live record; false (logged, and a notice posted) when
    // it could not. The live record stays, and the next save tries again.
    bool SaveData();
    // Reads the save file, if there is one, and hands its record to the store.
    void LoadGame();
    // Deletes the save file and its backup if they exist.
    void ResetData();

    // While held (a demo run), SaveData writes nothing and answers true: what the demo changes stays
    // in memory until the one who held the writes puts the record back.
    static void holdWrites(bool hold) { writesHeld_ = hold; }
    static bool writesHeld() { return writesHeld_; }

private:
    // Set when an unreadable file could not be moved aside: saving would destroy it.
    bool saveBlocked = false;
    static inline bool writesHeld_ = false;
};

} // namespace hl
