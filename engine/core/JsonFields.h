#pragma once
#include "engine/core/JsonLimits.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace hl {

using Json = nlohmann::ordered_json;

// Whether a field must be in the file. A required field that is absent is a problem; an optional
// one that is absent keeps the value its struct already holds (the default).
enum class Need { Optional, Required };

// The problems found reading one file, each as "file: field.path what was wrong", in the order found.
class JsonProblems {
public:
    explicit JsonProblems(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    // `field` is the field's path; empty for the file as a whole. A problem with a consequence of
    // its own (an entry left out, a value raised) is logged with it instead of the loader's.
    void add(const std::string& field, const std::string& what, const char* consequence = nullptr);
    bool empty() const { return lines_.empty(); }
    int count() const { return int(lines_.size()); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Each problem as an error line, followed by what the loader does about it.
    void log(const char* consequence) const;

private:
    std::string file_;
    std::vector<std::string> lines_;
    std::vector<const char*> consequences_; // one per line; null: the loader's
};

// Parses `text` as a JSON object; text that does not parse, or a value that is not an object, is
// a problem of the file.
// Text over the limits is refused before it is parsed.
bool parseJsonObject(const std::string& text, Json& root, JsonProblems& problems, const JsonLimits& limits = {});
// The same for a file; one that cannot be read, or is not a regular file, is a problem of the file.
bool readJsonObject(const std::filesystem::path& file, Json& root, JsonProblems& problems,
                    const JsonLimits& limits = {});

namespace json_detail {
// Each returns what is wrong with `v` as a T, or nullptr when `out` now holds it.
const char* convert(const Json& v, bool& out);
const char* convert(const Json& v, int& out);
const char* convert(const Json& v, float& out);
const char* convert(const Json& v, std::string& out);
const char* convert(const Json& v, glm::vec3& out);
const char* convert(const Json& v, std::vector<int>& out);
const char* convert(const Json& v, std::vector<float>& out);
const char* convert(const Json& v, std::vector<std::string>& out);
} // namespace json_detail

// Reads the fields of one JSON object into a struct that holds the defaults. A field is read only
// whole: absent, of the wrong type or against its rule, `out` keeps its value and the problem is
// recorded with the field's path. Fields the reader is not asked for are ignored.
class JsonFields {
public:
    // `object` null: an object that is absent or rejected, whose fields all read as absent
    // without a problem (the object's own problem, if any, is already recorded).
    JsonFields(const Json* object, JsonProblems& problems, std::string path = "")
        : object_(object), problems_(problems), path_(std::move(path)) {}

    // A nested object; a value that is not an object is a problem and reads as absent.
    JsonFields object(const char* key, Need need = Need::Optional) {
        const Json* v = find(key, need);
        if (v && !v->is_object()) {
            problem(key, "is not an object");
            v = nullptr;
        }
        return JsonFields(v, problems_, pathOf(key));
    }

    // Whether the field is there at all; a required one that is absent is a problem.
    bool has(const char* key, Need need = Need::Optional) { return find(key, need) != nullptr; }

    // Returns whether `out` took the file's value.
    template <class T> bool read(const char* key, T& out, Need need = Need::Optional) {
        return read(key, out, need, [](const T&) { return std::string(); });
    }
    // `rule(value)` returns what is wrong with a well-typed value, or "" when it is fine.
    template <class T, class Rule> bool read(const char* key, T& out, Need need, Rule rule) {
        const Json* v = find(key, need);
        if (!v) return false;
        T value{};
        if (const char* wrong = json_detail::convert(*v, value)) {
            problem(key, wrong);
            return false;
        }
        if (std::string wrong = rule(value); !wrong.empty()) {
            problem(key, wrong);
            return false;
        }
        out = std::move(value);
        return true;
    }

    // A list of objects, each read by `readOne(JsonFields&, T&)` over a default T. `sizeRule(n)`
    // checks the length first ("" when fine). Taken whole: any problem leaves `out` as it was.
    template <class T, class ReadOne, class SizeRule>
    bool readList(const char* key, std::vector<T>& out, Need need, ReadOne readOne, SizeRule sizeRule) {
        const Json* v = find(key, need);
        if (!v) return false;
        if (!v->is_array()) {
            problem(key, "is not a list");
            return false;
        }
        if (std::string wrong = sizeRule(v->size()); !wrong.empty()) {
            problem(key, wrong);
            return false;
        }
        const int before = problems_.count();
        std::vector<T> values(v->size());
        for (size_t i = 0; i < v->size(); i++) {
            const Json& e = (*v)[i];
            const std::string path = pathOf(key) + "[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                problems_.add(path, "is not an object");
                continue;
            }
            JsonFields fields(&e, problems_, path);
            readOne(fields, values[i]);
        }
        if (problems_.count() != before) return false;
        out = std::move(values);
        return true;
    }

    // A list of objects, each read on its own by `readOne(JsonFields&, T&)` over a default T: an
    // entry that is not an object is a problem and left out, and `keep(const T&)` may leave out
    // one read (saying why itself). A value that is not a list is a problem and leaves `out` as it was.
    template <class T, class ReadOne, class Keep>
    bool readEach(const char* key, std::vector<T>& out, Need need, ReadOne readOne, Keep keep) {
        const Json* v = find(key, need);
        if (!v) return false;
        if (!v->is_array()) {
            problem(key, "is not a list");
            return false;
        }
        std::vector<T> values;
        for (size_t i = 0; i < v->size(); i++) {
            const Json& e = (*v)[i];
            const std::string path = pathOf(key) + "[" + std::to_string(i) + "]";
            if (!e.is_object()) {
                problems_.add(path, "is not an object", "it is left out");
                continue;
            }
            T value{};
            JsonFields fields(&e, problems_, path);
            readOne(fields, value);
            if (keep(value, path)) values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }

    std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    void problem(const char* key, const std::string& what) { problems_.add(pathOf(key), what); }
    JsonProblems& problems() { return problems_; }

private:
    const Json* find(const char* key, Need need) {
        if (!object_) return nullptr;
        auto it = object_->find(key);
        if (it != object_->end()) return &*it;
        if (need == Need::Required) problem(key, "is missing");
        return nullptr;
    }

    const Json* object_;
    JsonProblems& problems_;
    std::string path_;
};

// Rules for JsonFields::read and readList. A rule sees the value as it is stored (after the
// conversion to the field's type), so 1e-50 read into a float is checked as the 0 it becomes.
namespace json_rule {
std::string numberText(double v);
inline std::string positive(float v) { return v > 0 ? "" : "must be greater than 0"; }
// From `lo` to `hi`, both included.
template <class T> auto between(T lo, T hi) {
    return [lo, hi](const T& v) -> std::string {
        return v >= lo && v <= hi ? "" : "must be from " + numberText(double(lo)) + " to " + numberText(double(hi));
    };
}
// Greater than `lo` and at most `hi`.
template <class T> auto above(T lo, T hi) {
    return [lo, hi](const T& v) -> std::string {
        return v > lo && v <= hi ? ""
                                 : "must be greater than " + numberText(double(lo)) + " and at most " +
                                       numberText(double(hi));
    };
}
// Every number of a vector or list from `lo` to `hi`.
struct EachBetween {
    float lo, hi;
    std::string operator()(const glm::vec3& v) const { return check(&v[0], 3); }
    std::string operator()(const std::vector<float>& v) const { return check(v.data(), v.size()); }
    std::string check(const float* v, size_t n) const {
        for (size_t i = 0; i < n; i++)
            if (!(v[i] >= lo && v[i] <= hi)) return "must hold numbers from " + numberText(lo) + " to " + numberText(hi);
        return "";
    }
};
inline EachBetween eachBetween(float lo, float hi) { return {lo, hi}; }
inline auto atLeast(size_t minimum) {
    return [minimum](const auto& list) -> std::string {
        return list.size() >= minimum ? ""
                                      : "has " + std::to_string(list.size()) + " entries, needs at least " +
                                            std::to_string(minimum);
    };
}
// One of the given words, e.g. {"plain", "arch"}.
inline auto oneOf(std::initializer_list<const char*> words) {
    return [allowed = std::vector<std::string>(words.begin(), words.end())](const std::string& v) -> std::string {
        std::string list;
        for (const std::string& w : allowed) {
            if (w == v) return "";
            list += (list.empty() ? "" : ", ") + w;
        }
        return "is not one of " + list;
    };
}
inline auto sizeAtLeast(size_t minimum) {
    return [minimum](size_t n) -> std::string {
        return n >= minimum ? "" : "has " + std::to_string(n) + " entries, needs at least " + std::to_string(minimum);
    };
}
inline auto sizeExactly(size_t count) {
    return [count](size_t n) -> std::string {
        return n == count ? "" : "has " + std::to_string(n) + " entries, needs " + std::to_string(count);
    };
}
} // namespace json_rule

} // namespace hl
