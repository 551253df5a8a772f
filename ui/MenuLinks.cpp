/*
 * Reads the link addresses from a JSON file once and opens them on request. Problems are collected
 * while reading and logged together at the end, and a field that was not read keeps its empty
 * default.
 */
#include "ui/MenuLinks.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"


namespace hl {

MenuLinks MenuLinks::load(const std::filesystem::path& file) {
    MenuLinks links;
    JsonProblems problems("links " + file.string());
    Json root;
    if (readJsonObject(file, root, problems, JsonLimits{64u << 10, 4})) {
        JsonFields f(&root, problems);
        f.read("brisklore", links.brisklore);
        f.read("dravikLinkedin", links.dravikLinkedin);
        f.read("rateUsAndroid", links.rateUsAndroid);
        f.read("rateUsIOS", links.rateUsIOS);
    }
    problems.log("that link stays empty");
    return links;
}

const MenuLinks& MenuLinks::get() {
    // A function-local static: the file is read on the first call, and later edits are not picked
    // up while the game runs.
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
