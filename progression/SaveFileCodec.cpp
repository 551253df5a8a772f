/*
 * Chains two layers, JSON text inside an NRBF string; decoding peels them off in reverse order and
 * stops at the first failure, whose reason reaches the caller.
 */
#include "progression/SaveFileCodec.h"

#include "progression/NrbfStream.h"
#include "progression/PlayerDataJson.h"

namespace hl {

std::string encodeSaveFile(const PlayerData& record) {
    return encodeNrbfString(playerDataToJsonText(record));
}

bool decodeSaveFile(std::string_view bytes, PlayerData& out, std::string& reason) {
    if (bytes.size() > kMaxSaveFileBytes) {
        reason = "file is " + std::to_string(bytes.size()) + " bytes, larger than any save";
        return false;
    }
    std::string text;
    if (!decodeNrbfString(bytes, text, reason)) return false;
    return playerDataFromJsonText(text, out, reason);
}

} // namespace hl
