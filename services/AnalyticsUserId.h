#pragma once
#include <filesystem>
#include <string>

namespace hl {

// The anonymous user identifier the telemetry forms carry as "u": 32 random hexadecimal digits,
// made from the system's random source the first time they are needed and kept in the data folder.
// Nothing about the player or the machine goes into it. A file that cannot be read or does not hold
// such an id is replaced by a new one, and the log says so.
class AnalyticsUserId {
public:
    static constexpr const char* kFileName = "analytics-user-id";
    static constexpr size_t kDigits = 32;

    // The id, loaded or made on the first call; the same text afterwards.
    const std::string& get(const std::filesystem::path& folder);
    static bool wellFormed(const std::string& id);

private:
    std::string id_;
};

} // namespace hl
