#include "engine/platform/HttpsRequests.h"
#include "tests/support/LoopbackHttps.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace hl;

namespace {

// Polls as a frame loop would until `id` has finished or about 30 s have passed.
HttpsResult waitFor(HttpsRequests& requests, HttpsRequests::Id id) {
    for (int i = 0; i < 3000 && !requests.finished(id); ++i) {
        requests.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return requests.take(id);
}

} // namespace

// Three forms in flight at once all arrive, each with its own path, the form's type and its body
// byte for byte; every answer is a finished, successful result.
TEST(HttpsRequests, postsSeveralFormsAtOnceWithTheirTypeAndBody) {
    test::TempDir dir;
    test::LoopbackHttps server(dir, "{}");
    ASSERT_GT(server.port, 0) << "the test server did not start";
    HttpsRequests requests(4, {}, server.cert);
    const char* bodies[] = {"u=a&lvl=1", "u=b&action=0&perS=1", "b=Neon+Fury%26Co"};
    HttpsRequests::Id ids[3];
    for (int i = 0; i < 3; ++i) {
        std::string error;
        ids[i] = requests.postForm(server.url("/t/" + std::to_string(i)), bodies[i], &error);
        ASSERT_NE(ids[i], 0u) << error;
    }
    EXPECT_EQ(requests.inFlight(), 3u);
    for (HttpsRequests::Id id : ids) {
        HttpsResult r = waitFor(requests, id);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, 200);
    }
    EXPECT_EQ(requests.inFlight(), 0u);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json* match = nullptr;
        for (const auto& r : seen)
            if (r["path"] == "/t/" + std::to_string(i)) match = &r;
        ASSERT_NE(match, nullptr) << i;
        EXPECT_EQ((*match)["method"], "POST");
        EXPECT_EQ((*match)["body"], bodies[i]);
        EXPECT_EQ((*match)["headers"]["content-type"], "application/x-www-form-urlencoded");
        EXPECT_FALSE((*match)["headers"].contains("expect"));
    }
}

// What can go wrong, each ending the request with a result that says so; none of them holds the
// caller up past the limits.
TEST(HttpsRequests, failureKindsEndTheRequestAndSaySo) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool trust, dead, answered;
        long status;
        size_t cap;
    };
    const Case cases[] = {
        {"untrusted certificate", {}, false, false, false, 0, 1 << 20},
        {"dead port", {}, true, true, false, 0, 1 << 20},
        {"never answers", {"--hang"}, true, false, false, 0, 1 << 20},
        {"answers 500", {"--status", "500"}, true, false, true, 500, 1 << 20},
        {"answer over the cap", {}, true, false, false, 200, 1},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::LoopbackHttps server(dir, "{}", c.options);
        ASSERT_GT(server.port, 0) << c.what;
        HttpsLimits limits;
        limits.totalTimeoutMs = 1500;
        limits.maxBodyBytes = c.cap;
        HttpsRequests requests(2, limits, c.trust ? server.cert : std::string());
        const std::string url = c.dead ? "https://127.0.0.1:1/t/" : server.url("/t/");
        const HttpsRequests::Id id = requests.postForm(url, "u=x");
        ASSERT_NE(id, 0u) << c.what;
        HttpsResult r = waitFor(requests, id);
        EXPECT_TRUE(r.finished) << c.what;
        EXPECT_EQ(r.ok, c.answered) << c.what << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.error.empty(), c.answered) << c.what;
    }
}

// Addresses that are never spoken to: nothing starts and the reason is given.
TEST(HttpsRequests, refusesAddressesThatAreNotPlainHttps) {
    HttpsRequests requests(1);
    for (const char* url : {"", "http://127.0.0.1:1/t/", "ftp://127.0.0.1/t", "https://", "https:///t/",
                            "https://user:secret@127.0.0.1/t/", "https://127.0.0.1/a b/", "file:///etc/passwd",
                            "127.0.0.1/t/"}) {
        std::string error;
        EXPECT_EQ(requests.postForm(url, "u=x", &error), 0u) << url;
        EXPECT_FALSE(error.empty()) << url;
    }
    EXPECT_EQ(requests.inFlight(), 0u);
    EXPECT_EQ(HttpsRequests::refuseAddress("HTTPS://127.0.0.1:8443/t/"), "");
}

// With every slot busy a new request is refused, and cancelling frees the slots for the next.
TEST(HttpsRequests, aFullPoolRefusesAndCancellingFreesIt) {
    test::TempDir dir;
    test::LoopbackHttps server(dir, "{}", {"--hang"});
    ASSERT_GT(server.port, 0);
    HttpsRequests requests(2, {}, server.cert);
    const HttpsRequests::Id a = requests.postForm(server.url("/a"), "u=1");
    const HttpsRequests::Id b = requests.postForm(server.url("/b"), "u=2");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    std::string error;
    EXPECT_EQ(requests.postForm(server.url("/c"), "u=3", &error), 0u);
    EXPECT_NE(error.find("in flight"), std::string::npos) << error;
    requests.poll();
    requests.cancelAll();
    EXPECT_EQ(requests.inFlight(), 0u);
    EXPECT_TRUE(requests.finished(a));
    EXPECT_EQ(requests.take(a).error, "cancelled");
    requests.take(b);
    EXPECT_NE(requests.postForm(server.url("/d"), "u=4"), 0u);
}

// A certificate bundle that is missing or not certificates: nothing is sent, and the reason names it.
TEST(HttpsRequests, anUnreadableBundleRefusesEveryRequest) {
    test::TempDir dir;
    test::writeFile(dir / "junk.pem", "not a certificate\n");
    for (const std::string& bundle : {(dir / "missing.pem").string(), (dir / "junk.pem").string()}) {
        HttpsRequests requests(1, {}, bundle);
        std::string error;
        EXPECT_EQ(requests.postForm("https://127.0.0.1:1/t/", "u=x", &error), 0u) << bundle;
        EXPECT_NE(error.find(bundle), std::string::npos) << error;
    }
}
