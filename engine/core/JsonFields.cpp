/*
 * Reads JSON objects from text or files and converts single values to C++ types, refusing those of
 * the wrong kind or out of range. Loading failures are collected in a JsonProblems, which puts the
 * file's name before each line and logs them all later. The converters know neither file nor
 * field: they return a phrase such as "is not a string", or null on success, in the form add()
 * expects after a field name.
 */
#include "engine/core/JsonFields.h"

#include "engine/core/FileRead.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace hl {

// Both lists grow together, so one index finds a line and its consequence. A null consequence is
// allowed and makes log() use the one passed to it.
void JsonProblems::add(const std::string& field, const std::string& what, const char* consequence) {
    lines_.push_back(file_ + ": " + (field.empty() ? what : field + " " + what));
    consequences_.push_back(consequence);
}

void JsonProblems::log(const char* consequence) const {
    for (size_t i = 0; i < lines_.size(); i++)
        Log::error("%s; %s", lines_[i].c_str(), consequences_[i] ? consequences_[i] : consequence);
}

bool parseJsonObject(const std::string& text, Json& root, JsonProblems& problems, const JsonLimits& limits) {
    if (std::string wrong = jsonDocumentProblem(text, limits, root); !wrong.empty()) {
        problems.add("", wrong);
        return false;
    }
    // The document may be valid JSON such as [1,2]; root then already holds it although the result
    // is false.
    if (!root.is_object()) {
        problems.add("", "is not a JSON object");
        return false;
    }
    return true;
}

bool readJsonObject(const std::filesystem::path& file, Json& root, JsonProblems& problems, const JsonLimits& limits) {
    std::string text, error;
    switch (readFileLimited(file, limits.maxBytes, text, error)) {
    case ReadStatus::Ok:
        return parseJsonObject(text, root, problems, limits);
    case ReadStatus::Missing:
        problems.add("", "cannot be read (no such file)");
        return false;
    case ReadStatus::Failed:
        break;
    }
    // The reader's message names the path; the problem already names the file.
    const std::string prefix = file.string() + " ";
    // With the file cfg.json, "cfg.json is not a regular file" becomes "is not a regular file",
    // while "cannot open cfg.json: ..." starts differently and stays whole.
    problems.add("", error.compare(0, prefix.size(), prefix) == 0 ? error.substr(prefix.size()) : error);
    return false;
}

namespace json_rule {
// %g keeps six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
} // namespace json_rule

namespace json_detail {

const char* convert(const Json& v, bool& out) {
    if (!v.is_boolean()) return "is not true or false";
    out = v.get<bool>();
    return nullptr;
}

const char* convert(const Json& v, int& out) {
    constexpr const char* wrong = "is not a 32-bit integer";
    // Unsigned values are tested first because is_number_integer() is true for them too, and
    // 18446744073709551615 read as int64_t would become -1 and pass. A number written as 3.0 is
    // stored as floating point and refused.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return wrong;
    } else if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return wrong;
    } else {
        return wrong;
    }
    out = v.get<int>();
    return nullptr;
}

const char* convert(const Json& v, float& out) {
    if (!v.is_number()) return "is not a number";
    const double d = v.get<double>();
    // Checked as a double before narrowing: 1e39 is finite there but beyond the largest float,
    // about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        return "is not a 32-bit float";
    out = float(d);
    return nullptr;
}

const char* convert(const Json& v, std::string& out) {
    if (!v.is_string()) return "is not a string";
    out = v.get<std::string>();
    return nullptr;
}

// Elements are written as they convert, so on failure out may hold some new values beside old
// ones.
const char* convert(const Json& v, glm::vec3& out) {
    constexpr const char* wrong = "is not three numbers";
    if (!v.is_array() || v.size() != 3) return wrong;
    for (int i = 0; i < 3; i++)
        if (convert(v[size_t(i)], out[i])) return wrong;
    return nullptr;
}

namespace {
// The element's own message is dropped in favour of one for the whole list. On a bad element out
// already has the new size and the values converted before it; an empty array succeeds and empties
// out.
template <class T> const char* convert_list(const Json& v, std::vector<T>& out, const char* wrong) {
    if (!v.is_array()) return wrong;
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); i++)
        if (convert(v[i], out[i])) return wrong;
    return nullptr;
}
} // namespace

const char* convert(const Json& v, std::vector<int>& out) {
    return convert_list(v, out, "is not a list of 32-bit integers");
}
const char* convert(const Json& v, std::vector<float>& out) {
    return convert_list(v, out, "is not a list of numbers");
}
const char* convert(const Json& v, std::vector<std::string>& out) {
    return convert_list(v, out, "is not a list of names");
}

} // namespace json_detail
} // namespace hl
