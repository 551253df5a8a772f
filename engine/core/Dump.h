#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace hl {

using Json = nlohmann::ordered_json;

// Sections of the state dump (--dump FILE, the `dump` script command; written by
// engine/platform/DumpFile.h). Each subsystem adds its own
// section by name; a later add under the same name replaces the earlier one.
class DumpRegistry {
public:
    using Writer = std::function<void(Json& section)>;
    static void add(const std::string& section, Writer writer);
    // Another writer for a section someone else owns (it writes its own keys into the same object).
    static void extend(const std::string& section, const std::string& key, Writer writer);
    static void remove(const std::string& section);
    // Calls every writer in the order the sections were added. Top-level keys written by the
    // app itself (frames, time, ...) come from the "" section, merged into the root object.
    static Json collect();
};

} // namespace hl
