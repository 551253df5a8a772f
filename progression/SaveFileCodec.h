#pragma once
#include "progression/PlayerData.h"

#include <string>
#include <string_view>

namespace hl {

// The bytes of "MySaveData.dat": the record's compact JSON as the one string of a .NET binary
// stream.
std::string encodeSaveFile(const PlayerData& record);

// The record a save file holds, read onto a default record. False with the reason, `out`
// untouched, when the stream or its JSON is not exactly what we write.
bool decodeSaveFile(std::string_view bytes, PlayerData& out, std::string& reason);

// Larger files are not ours: refused before they are read into memory.
constexpr size_t kMaxSaveFileBytes = 1 << 20;
// A record as indented JSON (what `save decode` prints) may take a few times the file's size.
constexpr size_t kMaxRecordJsonBytes = 4 * kMaxSaveFileBytes;

} // namespace hl
