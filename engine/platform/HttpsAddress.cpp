/*
 * Vets an address before a request is made from it: the checks run in order and the first that
 * fails gives the reason, while an empty string means the address passed.
 */
#include "engine/platform/HttpsRequests.h"

#include <cctype>

namespace hl {

namespace {

constexpr size_t kMaxUrlBytes = 2048;

// Only `s` is folded to lower case, so `prefix` must be given in lower case.
bool starts_with_no_case(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

std::string HttpsRequests::refuseAddress(std::string_view url) {
    if (url.empty()) return "no address";
    if (url.size() > kMaxUrlBytes) return "the address is longer than " + std::to_string(kMaxUrlBytes) + " characters";
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "the address holds a space or a control character";
    if (!starts_with_no_case(url, "https://")) return "only https:// addresses are spoken to";
    const std::string_view rest = url.substr(8);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty()) return "the address names no host";
    // A name and password in the address would end up in logs and dumps.
    if (authority.find('@') != std::string_view::npos) return "the address holds a user name or password";
    return {};
}

} // namespace hl
