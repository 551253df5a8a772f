#pragma once
#include "engine/core/JsonLimits.h"
#include "engine/platform/AtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hl {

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
