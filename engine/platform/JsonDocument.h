#pragma once
#include "engine/platform/AtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hl {

// Limits on a JSON document that comes from outside (a file, a download, a cache). Too big or too
// deep is refused before it is parsed, with the document's name and the limit in the message.
struct JsonLimits {
    size_t maxBytes = 1u << 20;
    int maxDepth = 32;
    // Keeping key order costs a search per key, so documents read in order also cap an object's keys.
    size_t maxOrderedKeys = 4096;
};

// The deepest nesting of [ and { outside strings, counted no further than `stopAbove`.
int jsonNestingDepth(std::string_view text, int stopAbove);

// Parses `text`, named `name` in messages. False with the reason, `out` untouched, when it is over
// a limit or does not parse. Never slower than linear in the size of the text.
bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::json& out, std::string& error);
bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::ordered_json& out, std::string& error);

// Reads and parses a file under the same limits; Missing when there is no such file.
ReadStatus readJsonDocument(const std::filesystem::path& path, const JsonLimits& limits, nlohmann::json& out,
                            std::string& error);
ReadStatus readJsonDocument(const std::filesystem::path& path, const JsonLimits& limits,
                            nlohmann::ordered_json& out, std::string& error);

} // namespace hl
