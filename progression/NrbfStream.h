#pragma once
#include <string>
#include <string_view>

namespace hl {

// The save file's container: a .NET binary-formatter stream holding exactly one string. We write
// the header record, one string record and the end record, and read back that shape only.
std::string encodeNrbfString(std::string_view text);

// Takes the root string out of `bytes`. False, with the reason, for anything but the exact shape
// the writer makes: wrong record bytes or ids, a length prefix longer than 5 bytes or not minimal,
// a length beyond the end of the data, invalid UTF-8, a missing end record or trailing bytes.
bool decodeNrbfString(std::string_view bytes, std::string& text, std::string& reason);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

} // namespace hl
