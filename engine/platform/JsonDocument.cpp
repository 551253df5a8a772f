/*
 * Turns JSON text or files into documents while bounding the work that hostile or damaged input
 * can cause. Size is checked first, then nesting, and only then does the parser run. File reads
 * pass through the same byte limit before the text reaches the parser. Each public function picks
 * the plain or the ordered document type; parsing ordered text directly adds a check on the number
 * of keys.
 */
#include "engine/platform/JsonDocument.h"

#include <algorithm>

namespace hl {

namespace {

template <typename J>
bool parseLimited(std::string_view text, const std::string& name, const JsonLimits& limits, J& out,
                  std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = name + " is " + std::to_string(text.size()) + " bytes, over the limit of " +
                std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    // The parser and the destructor of a deep document both grow with its depth: count first.
    if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = name + " nests deeper than the limit of " + std::to_string(limits.maxDepth) + " levels";
        return false;
    }
    // Parsing into a local keeps the caller's document unchanged when the parser throws.
    J parsed;
    try {
        parsed = J::parse(text);
    } catch (const typename J::exception& e) {
        error = name + " does not parse: " + e.what();
        return false;
    }
    out = std::move(parsed);
    return true;
}

// Returns the key count of the biggest object at any level: {"a": {"x": 1, "y": 2}} gives 2, from
// the inner one. It recurses once per level, so it must run only on a document that passed the
// depth limit.
size_t largestObject(const nlohmann::json& j) {
    size_t largest = 0;
    if (j.is_object()) largest = j.size();
    if (j.is_structured())
        for (const auto& child : j)
            largest = std::max(largest, largestObject(child));
    return largest;
}

template <typename J>
ReadStatus readLimited(const std::filesystem::path& path, const JsonLimits& limits, J& out, std::string& error) {
    std::string text;
    ReadStatus status = readFileLimited(path, limits.maxBytes, text, error);
    if (status != ReadStatus::Ok) return status;
    // Text that was read but not accepted is Failed, never Missing, so callers can tell a bad file
    // from an absent one.
    return parseLimited(text, path.string(), limits, out, error) ? ReadStatus::Ok : ReadStatus::Failed;
}

} // namespace


bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::json& out, std::string& error) {
    return parseLimited(text, name, limits, out, error);
}

bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::ordered_json& out, std::string& error) {
    // An unordered pass first, linear, to refuse objects whose ordered reading would be slow.
    nlohmann::json plain;
    if (!parseLimited(text, name, limits, plain, error)) return false;
    // The ordered object looks through its stored keys for each key it adds, so its cost grows
    // with the square of the count. The plain object is sorted and does not have that cost, which
    // is why it does the counting.
    if (size_t keys = largestObject(plain); keys > limits.maxOrderedKeys) {
        error = name + " has an object of " + std::to_string(keys) + " keys, over the limit of " +
                std::to_string(limits.maxOrderedKeys);
        return false;
    }
    return parseLimited(text, name, limits, out, error);
}

ReadStatus readJsonDocument(const std::filesystem::path& path, const JsonLimits& limits, nlohmann::json& out,
                            std::string& error) {
    return readLimited(path, limits, out, error);
}

ReadStatus readJsonDocument(const std::filesystem::path& path, const JsonLimits& limits,
                            nlohmann::ordered_json& out, std::string& error) {
    return readLimited(path, limits, out, error);
}

} // namespace hl
