#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace hl {

// Writes `data` to `path` so that the file is either the old one or the new one, never a half-written
// mix: temporary file beside it, write, fsync, rename over the old file, fsync of the folder.
// On failure the old file is untouched, the temporary is removed, the reason goes to the log and
// (if given) to `error`.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr);

// Reads a whole file; false (with the reason) when it is missing or unreadable.
bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

// Moves an unreadable file aside as "<name>.bad-<timestamp>[-n]" beside it (never overwriting another)
// and keeps at most `keep` such files for that name, removing the oldest. Returns the new path or
// empty on failure.
std::filesystem::path keepFileAside(const std::filesystem::path& path, int keep = 3);

} // namespace hl
