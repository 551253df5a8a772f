/*
 * Turns JSON text or a file into a document after checking its size and nesting depth, for both
 * the sorted and the insertion-ordered nlohmann types. The public overloads are thin: templates do
 * the shared work, and the type of the output picks the overload that applies the right checks.
 * Problems travel as strings in which empty means success, and the document's name is put in front
 * on the way out.
 */
#include "engine/core/JsonDocument.h"

#include <algorithm>

namespace hl {

namespace {

// The problem texts start with a verb so that a caller can put the document's name before them, as
// in "a.json nests deeper than ...".
template <typename J> std::string parseLimited(std::string_view text, const JsonLimits& limits, J& out) {
    if (text.size() > limits.maxBytes)
        return "is " + std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(limits.maxBytes) +
               " bytes";
    // The parser and the destructor of a deep document both grow with its depth: count first.
    if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return "nests deeper than the limit of " + std::to_string(limits.maxDepth) + " levels";
    // Parsed into a local, so an exception halfway leaves the caller's document untouched.
    J parsed;
    try {
        parsed = J::parse(text);
    } catch (const typename J::exception& e) {
        return std::string("does not parse: ") + e.what();
    }
    out = std::move(parsed);
    return "";
}

// Key count of the biggest object at any level: {"a":{"x":1,"y":2}} gives 2, from the inner one.
// The recursion goes as deep as the document, so call it on one that has passed the depth limit.
size_t largestObject(const nlohmann::json& j) {
    size_t largest = 0;
    if (j.is_object()) largest = j.size();
    if (j.is_structured())
        for (const auto& child : j)
            largest = std::max(largest, largestObject(child));
    return largest;
}

template <typename J>
bool named(std::string_view text, const std::string& name, const JsonLimits& limits, J& out, std::string& error) {
    std::string wrong = jsonDocumentProblem(text, limits, out);
    if (wrong.empty()) return true;
    error = name + " " + wrong;
    return false;
}

template <typename J>
ReadStatus readLimited(const std::filesystem::path& path, const JsonLimits& limits, J& out, std::string& error) {
    std::string text;
    // A read error already carries the path in its message and is passed on unchanged; a parse
    // problem gets the path from named().
    ReadStatus status = readFileLimited(path, limits.maxBytes, text, error);
    if (status != ReadStatus::Ok) return status;
    return named(text, path.string(), limits, out, error) ? ReadStatus::Ok : ReadStatus::Failed;
}

} // namespace

std::string jsonDocumentProblem(std::string_view text, const JsonLimits& limits, nlohmann::json& out) {
    return parseLimited(text, limits, out);
}

std::string jsonDocumentProblem(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out) {
    // An unordered pass first, linear, to refuse objects whose ordered reading would be slow.
    nlohmann::json plain;
    if (std::string wrong = parseLimited(text, limits, plain); !wrong.empty()) return wrong;
    // An ordered object searches its keys one by one on insertion, so n keys cost about n*n/2
    // comparisons: 1,000 keys take some 500,000. A count equal to the limit is still accepted.
    if (size_t keys = largestObject(plain); keys > limits.maxOrderedKeys)
        return "has an object of " + std::to_string(keys) + " keys, over the limit of " +
               std::to_string(limits.maxOrderedKeys);
    // Parsed again from the text because the first document sorts its keys and has lost their
    // original order.
    return parseLimited(text, limits, out);
}

bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::json& out, std::string& error) {
    return named(text, name, limits, out, error);
}

bool parseJsonDocument(std::string_view text, const std::string& name, const JsonLimits& limits,
                       nlohmann::ordered_json& out, std::string& error) {
    return named(text, name, limits, out, error);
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
