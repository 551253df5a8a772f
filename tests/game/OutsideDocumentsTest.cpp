// Every document the game reads goes through the one capped reader: whichever reader it is, a
// document nested too deep or larger than its cap is refused, even where the excess sits in a
// field the reader would otherwise ignore.
#include "game/SpawnerSetup.h"
#include "progression/RemoteConfigFetch.h"
#include "tests/support/TestSupport.h"
#include "ui/MenuLinks.h"
#include "world/LevelsJson.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace hl;

namespace {

TEST(OutsideDocuments, everyReaderRefusesDocumentsTooDeepOrTooLarge) {
    test::TempDir dir;
    struct Reader {
        const char* name;
        std::string before; // the document up to the ignored field's value, then "}" closes it
        std::function<bool(const std::string&)> accepts;
    };
    const Reader readers[] = {
        {"levels", R"({"levels": [{"time": 5}], "extra": )",
         [](const std::string& text) {
             std::vector<Levels> out;
             return parseLevels(text, "levels.json", out);
         }},
        {"spawners", R"({"mineDamage": 30, "extra": )",
         [](const std::string& text) {
             PickupTuning t;
             return parsePickupTuning(text, "spawners.json", t) == 0 && t.mineDamage == 30;
         }},
        {"remote configuration", R"({"level1": {"time": 5}, "extra": )",
         [](const std::string& text) {
             Json doc;
             std::string error;
             return parseConfigDocument(text, "remote-config.json", RemoteConfigFetchLimits{}, doc, error);
         }},
        {"links", R"({"brisklore": "https://example.com/b", "extra": )",
         [&dir](const std::string& text) {
             test::writeFile(dir / "links.json", text);
             return MenuLinks::load(dir / "links.json").brisklore == "https://example.com/b";
         }},
    };
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    const std::string large = "\"" + std::string(2u << 20, 'x') + "\"";
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.accepts(r.before + "[[1]]}"));
        EXPECT_FALSE(r.accepts(r.before + deep + "}"));
        EXPECT_FALSE(r.accepts(r.before + large + "}"));
    }
}

} // namespace
