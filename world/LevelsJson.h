#pragma once
#include "engine/core/Dump.h"
#include "engine/core/JsonFields.h"
#include "world/Levels.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hl {

// Overwrites `level` with every field present in `value` (a JSON object keyed by the record's field
// names; keys that name no field are ignored). The object is taken whole or not at all: when a field
// has the wrong type or a value out of its range (counts, gifts and reward from 0 to their caps, a
// time above 0, a starting wanted level from 0 to 12), or `time` is required and absent, the record
// stays as it was and `refused` says which field and why.
bool applyLevelObject(const Json& value, Levels& level, std::string& refused, Need time = Need::Optional);

// The record as a JSON object of all its fields, in the record's order.
Json levelToJson(const Levels& level);

// The authored level list, {"levels": [{...}, ...]}. A level that is refused stops the list there:
// the levels before it are kept and the file, level and field go to the log. False when the file
// gives no level at all.
bool loadLevels(const std::filesystem::path& file, std::vector<Levels>& out);
bool parseLevels(const std::string& text, const std::string& name, std::vector<Levels>& out);

} // namespace hl
