#pragma once
#include "engine/core/FileRead.h"
#include "engine/core/JsonLimits.h"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hl {

// The one reader of JSON documents from outside (files, downloads, caches): over the size or depth
// limit is refused before parsing, an ordered document's objects are also capped in keys.

// Parses `text`, named `name` in messages. False with the reason, `out` untouched, when it is over
// a limit or does not parse. Never slower than linear in the size of the text.
bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::json& out, std::string& error);
bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::ordered_json& out, std::string& error);

// The same, returning what is wrong without the document's name ("" when `out` holds the document).
std::string jsonDocumentProblem(std::string_view text, const JsonLimits& limits, nlohmann::json& out);
std::string jsonDocumentProblem(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out);

// Reads and parses a file under the same limits; Missing when there is no such file.
ReadStatus readJsonDocument(const std::filesystem::path& path, const JsonLimits& limits, nlohmann::json& out,
                            std::string& error);
ReadStatus readJsonDocument(const std::filesystem::path& path, const JsonLimits& limits,
                            nlohmann::ordered_json& out, std::string& error);

} // namespace hl
