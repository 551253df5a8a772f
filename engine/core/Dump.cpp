/*
 * Keeps named writer callbacks in two process-wide lists and runs them on request to build one
 * JSON object. Section writers run first and extensions after them, so an extension adds to what
 * its section's writer left there. Registering again under the same name swaps the callback in
 * place, which keeps the output order stable.
 */
#include "engine/core/Dump.h"

#include <vector>

namespace hl {
namespace {
std::vector<std::pair<std::string, DumpRegistry::Writer>>& sections() {
    static std::vector<std::pair<std::string, DumpRegistry::Writer>> s;
    return s;
}
struct Extension {
    std::string section, key;
    DumpRegistry::Writer writer;
};
std::vector<Extension>& extensions() {
    static std::vector<Extension> e;
    return e;
}
} // namespace

void DumpRegistry::add(const std::string& section, Writer writer) {
    for (auto& [name, w] : sections())
        if (name == section) {
            w = std::move(writer);
            return;
        }
    sections().emplace_back(section, std::move(writer));
}

void DumpRegistry::extend(const std::string& section, const std::string& key, Writer writer) {
    for (auto& e : extensions())
        if (e.section == section && e.key == key) {
            e.writer = std::move(writer);
            return;
        }
    extensions().push_back({section, key, std::move(writer)});
}

void DumpRegistry::remove(const std::string& section) {
    // Extensions of the section stay registered, so the next collect() still creates the section
    // for them.
    std::erase_if(sections(), [&](auto& p) { return p.first == section; });
}

Json DumpRegistry::collect() {
    Json root = Json::object();
    for (auto& [name, writer] : sections()) {
        if (name.empty()) {
            writer(root);
            continue;
        }
        Json& section = root[name];
        // operator[] inserts null for a new key; with an object in its place, a writer that adds
        // nothing still leaves {}.
        if (section.is_null()) section = Json::object();
        writer(section);
    }
    for (auto& e : extensions()) {
        Json& section = e.section.empty() ? root : root[e.section];
        if (section.is_null()) section = Json::object();
        e.writer(section);
    }
    return root;
}

} // namespace hl
