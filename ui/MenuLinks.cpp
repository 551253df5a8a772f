/*
 * Reads the menu links from a JSON file and opens them through the platform layer. load logs a
 * problem and carries on with the affected links empty, which open later answers with a warning
 * and false.
 */
#include "ui/MenuLinks.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace hl {

MenuLinks MenuLinks::load(const std::filesystem::path& file) {
    MenuLinks links;
    std::ifstream in(file);
    if (!in) {
        Log::error("links: cannot read %s", file.string().c_str());
        return links;
    }
    // The false turns exceptions off: malformed JSON gives a discarded value, which the object
    // check rejects.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::error("links: %s is not a JSON object", file.string().c_str());
        return links;
    }
    auto field = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        // An absent key is not logged here; the warning comes when its link is opened.
        if (it == j.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Log::error("links: %s: \"%s\" is not a string", file.string().c_str(), key);
    };
    field("brisklore", links.brisklore);
    field("dravikLinkedin", links.dravikLinkedin);
    field("rateUsAndroid", links.rateUsAndroid);
    field("rateUsIOS", links.rateUsIOS);
    return links;
}

const MenuLinks& MenuLinks::get() {
    // Initialised once, on the first call, so later edits to the file show after a restart.
    static const MenuLinks links = load(Application::assetPath("links.json"));
    return links;
}

bool MenuLinks::open(const std::string& url, const char* what) {
    if (url.empty()) {
        Log::warning("links: no link configured for %s", what);
        return false;
    }
    return Application::openURL(url);
}

} // namespace hl
