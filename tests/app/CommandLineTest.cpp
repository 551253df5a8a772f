#include "app/CommandLine.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace hl;

// --telemetry-url takes only an https:// base address ending in "/"; the reason names the option.
TEST(CommandLine, telemetryUrlIsHttpsOnly) {
    struct Case {
        const char* url;
        bool accepted;
    };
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
            EXPECT_EQ(error.rfind("--telemetry-url", 0), 0u) << error;
        }
    }
}

// --ca-file wants a file that is there.
TEST(CommandLine, caFileMustBeAFile) {
    test::TempDir dir;
    test::writeFile(dir / "ca.pem", "-----BEGIN CERTIFICATE-----\n");
    CommandLine cl;
    std::string error;
    EXPECT_TRUE(CommandLine::parse({"--ca-file", (dir / "ca.pem").string()}, cl, error)) << error;
    EXPECT_EQ(cl.caFile, (dir / "ca.pem").string());
    for (std::string bad : {(dir / "missing.pem").string(), dir.path().string(), std::string()}) {
        CommandLine other;
        EXPECT_FALSE(CommandLine::parse({"--ca-file", bad}, other, error)) << bad;
        EXPECT_EQ(error.rfind("--ca-file", 0), 0u) << error;
    }
}
