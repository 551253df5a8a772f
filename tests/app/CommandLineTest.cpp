/*
 * Checks how CommandLine::parse turns arguments into fields, and what it says when it refuses
 * them. One long valid line covers the fields together; tables of single faults cover the
 * refusals, each parsed into a fresh CommandLine so that no case sees another's values. The usage
 * text is compared with the option table itself, so a new option is covered as soon as it is in
 * the table.
 */
#include "app/CommandLine.h"
#include "tests/support/TestSupport.h"
#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace hl;

namespace {

// Splits at white space, so it cannot make an empty argument or one holding a space; tests that
// need an empty value build their lists directly.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

} // namespace

TEST(CommandLine, takesEveryOptionIntoItsField) {
    CommandLine cl;
    std::string error;
    // With the options on one line, one that took too many or too few words would upset those
    // after it.
    ASSERT_TRUE(CommandLine::parse(words("--headless --offscreen --frames 600 --seconds 2.5 --script s.txt --dump d.json "
                                         "--screenshot p.png --data-dir dd --platform ios --seed 4294967295 --size 640x480 "
                                         "--disable traffic,enemies --level 3 --remote-config r.json --ads a.json "
                                         "--date 2026-02-28 -h"),
                                   cl, error))
        << error;
    EXPECT_TRUE(cl.headless && cl.offscreen && cl.help);
    EXPECT_EQ(cl.frames, 600);
    EXPECT_EQ(cl.seconds, 2.5);
    // Joining the fields checks all four at once: a value stored in the wrong field changes the
    // order of the text.
    EXPECT_EQ(cl.script + cl.dump + cl.screenshot + cl.dataDir, "s.txtd.jsonp.pngdd");
    EXPECT_EQ(cl.platform, "ios");
    // The largest value 32 unsigned bits hold, which a signed int could not take.
    EXPECT_EQ(cl.seed, 4294967295u);
    // Packs both sides into one number, 6400480; swapped sides would give 4800640.
    EXPECT_EQ(cl.width * 10000 + cl.height, 640 * 10000 + 480);
    EXPECT_TRUE(cl.sizeGiven);
    // Spawners were not in the list, so their flag has to stay off.
    EXPECT_TRUE(cl.disableTraffic && cl.disableEnemies && !cl.disableSpawners);
    EXPECT_EQ(cl.level, 3);
    EXPECT_EQ(cl.remoteConfig + cl.ads + cl.date, "r.jsona.json2026-02-28");
}

// What is refused names the option, and a value never becomes the next option's.
TEST(CommandLine, refusesWhatItCannotTakeAndSaysWhich) {
    struct Case {
        std::vector<std::string> args;
        const char* mustSay;
    };
    // Besides plain mistakes these hold values that look right: "nan" reads as a floating-point
    // number, and 2026-02-30 has the form of a date but is no day. In the "--script" case the
    // empty value must be refused, not skipped in favour of "--headless".
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--dump", ""}, "--dump needs a value"},
        {{"--script", "", "--headless"}, "--script needs a value"},
        {{"--frames", "600000001"}, "--frames wants"},
        {{"--seconds", "nan"}, "--seconds wants"},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--size", "15x100"}, "--size wants"},
        {{"--platform", "web"}, "--platform wants"},
        {{"--disable", "traffic,,enemies"}, "--disable wants"},
        {{"--level", "1.5"}, "--level wants"},
        {{"--date", "2026-02-30"}, "--date wants"},
        {{"headless"}, "unknown option 'headless'"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, cl, error)) << c.mustSay;
        // Looks for the text anywhere in the message, so wording around it may change without
        // breaking the test.
        EXPECT_NE(error.find(c.mustSay), std::string::npos) << error;
    }
}

// --help lists every option of the table with its value, each on its own line.
TEST(CommandLine, usageListsEveryOptionOnce) {
    const std::string usage = CommandLine::usage();
    for (const CommandLineOption& o : commandLineOptions()) {
        // The line break and indent before the name and the space after it make this match a whole
        // entry, not a mention within a description or the start of a longer name.
        const std::string line = "\n  " + std::string(o.name) + (o.value ? std::string(" ") + o.value : "") + " ";
        const size_t at = usage.find(line);
        EXPECT_NE(at, std::string::npos) << o.name;
        // If the first search failed, at + 1 wraps round to 0 and this one finds nothing either,
        // so a missing option fails just the check above.
        EXPECT_EQ(usage.find(line, at + 1), std::string::npos) << o.name;
    }
}

// --telemetry-url takes only an https:// base address ending in "/"; the reason names the option.
TEST(CommandLine, telemetryUrlIsHttpsOnly) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The refused addresses include one without its final slash, one carrying a user name and
    // password, and one with no scheme.
    const Case cases[] = {
        {"https://127.0.0.1:8443/t/", true}, {"https://collect.example.com/", true},
        {"http://127.0.0.1:8443/t/", false}, {"ftp://h/t/", false},
        {"https://h/t", false},              {"https://me:pw@h/t/", false},
        {"", false},                         {"127.0.0.1/t/", false},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(CommandLine::parse({"--telemetry-url", c.url}, cl, error), c.accepted) << c.url;
        if (c.accepted) {
            EXPECT_EQ(cl.telemetryUrl, c.url);
        } else {
            // rfind with position 0 can match only at the very start, so this asks that the
            // message begin with the option's name.
            EXPECT_EQ(error.rfind("--telemetry-url", 0), 0u) << error;
        }
    }
}

// --ca-file wants a file that is there.
TEST(CommandLine, caFileMustBeAFile) {
    test::TempDir dir;
    // The file has a header line and no certificate, yet is accepted: parsing does not judge the
    // contents.
    test::writeFile(dir / "ca.pem", "-----BEGIN CERTIFICATE-----\n");
    CommandLine cl;
    std::string error;
    EXPECT_TRUE(CommandLine::parse({"--ca-file", (dir / "ca.pem").string()}, cl, error)) << error;
    EXPECT_EQ(cl.caFile, (dir / "ca.pem").string());
    // A path that does not exist, a folder that does, and an empty value: existing is not enough,
    // it must be a file.
    for (std::string bad : {(dir / "missing.pem").string(), dir.path().string(), std::string()}) {
        CommandLine other;
        EXPECT_FALSE(CommandLine::parse({"--ca-file", bad}, other, error)) << bad;
        EXPECT_EQ(error.rfind("--ca-file", 0), 0u) << error;
    }
}
