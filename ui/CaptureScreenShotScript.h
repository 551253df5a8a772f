#pragma once
#include "engine/core/Component.h"

#include <string>

namespace hl {

struct LocalDateTime;

// The desktop's screenshot key: while U is held, each frame is written as a PNG named by the
// local date and time to the second, so holding it within one second keeps one file. Phones have
// no such key.
class CaptureScreenShotScript : public Component {
public:
    static constexpr const char* kKey = "U";

    // Authored: folder and file-name prefix; empty is "screenshots/hoverlane-" in the data folder.
    std::string path;
    // The last file written, for the log and the tests.
    std::string lastFile;

    void update() override;
    // `path` + the date and time with every "/", " " and ":" made "-" + ".png".
    static std::string fileNameFor(const std::string& path, const LocalDateTime& now);
    // Writes the last finished frame to `file` by atomic replace; false (logged) when it cannot.
    bool capture(const std::string& file);

private:
    std::string name_;   // reused between frames
    std::string png_;    // likewise
    std::string failed_; // a file already reported, so a held key logs its failure once
};

} // namespace hl
