/*
 * Builds a form body by appending to one string, with names and values both going through
 * encode(). Numbers become text in a stack buffer first and then take the same path as any other
 * field.
 */
#include "engine/platform/UrlEncodedForm.h"

#include "engine/core/FloatChars.h"

#include <charconv>

namespace hl {

void UrlEncodedForm::encode(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char ch : text) {
        // char may be signed, and a negative value would index outside kHex. Byte 0xC3 becomes
        // 195, giving digits 12 and 3: "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
                           c == '-' || c == '.' || c == '_';
        if (plain) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

void UrlEncodedForm::add(std::string_view name, std::string_view value) {
    if (!body_.empty()) body_ += '&';
    encode(name, body_);
    body_ += '=';
    encode(value, body_);
}

void UrlEncodedForm::add(std::string_view name, long value) {
    // The longest 64-bit value takes 20 characters, sign included.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    add(name, std::string_view(buf, ec == std::errc() ? size_t(end - buf) : 0));
}

void UrlEncodedForm::addDecimal(std::string_view name, float value) {
    char buf[48];
    if (value == 0) value = 0; // no "-0"
    auto [end, ec] = floatToChars(buf, buf + sizeof buf, value);
    // If the conversion fails, the field is still added, with an empty value.
    add(name, std::string_view(buf, ec == std::errc() ? size_t(end - buf) : 0));
}

} // namespace hl
