#pragma once
#include "engine/core/Dump.h"
#include "progression/PlayerData.h"

#include <string>
#include <string_view>

namespace hl {

// The record as the JSON object the save file holds: every field, in declaration order, keyed by
// its own name. The two floats are written with the fewest digits that read back unchanged.
Json playerDataToJson(const PlayerData& data);
// The same object as compact text, no whitespace.
std::string playerDataToJsonText(const PlayerData& data);

// Reads a JSON object onto a default record: keys present replace their field (a list whole),
// absent keys keep the default, unknown keys are ignored. The whole text is rejected, leaving
// `out` untouched, when it does not parse, nests deeper than a few levels, is not an object, or
// a known key holds the wrong type or a number outside its field's range.
bool playerDataFromJsonText(std::string_view text, PlayerData& out, std::string& reason);
bool playerDataFromJson(const Json& json, PlayerData& out, std::string& reason);
bool playerDataFromJson(const nlohmann::json& json, PlayerData& out, std::string& reason);

} // namespace hl
