#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace hl {

// Reading outside files: opened without blocking (a FIFO never hangs us), regular files only, and
// refused before reading when larger than `maxBytes`, with the file and the limit in the message.
enum class ReadStatus { Ok, Missing, Failed };
constexpr size_t kDefaultReadLimit = 16u << 20;
ReadStatus readFileLimited(const std::filesystem::path& path, size_t maxBytes, std::string& out,
                           std::string& error);
// The same as a yes or no; a missing file is a failure too.
bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string* error = nullptr,
                   size_t maxBytes = kDefaultReadLimit);

} // namespace hl
