#pragma once
#include <string>

namespace hl {

// What went wrong with the player's files (a save that failed, progress restored from its backup),
// kept for the one short notice the game shows. The latest notice wins; the serial grows with each,
// so a screen that polls it shows every notice once.
class StorageNotices {
public:
    static void post(const std::string& text);
    static unsigned serial();
    static const std::string& latest();
};

} // namespace hl
