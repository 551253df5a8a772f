#pragma once
#include "engine/core/Dump.h"
#include "engine/platform/HttpsRequests.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace hl {

// Sends the telemetry forms to the makers' endpoint and keeps count. Nothing leaves the machine
// without a base address or with the player's telemetry switch off (turning it off ends the posts
// in flight too). A failed post is not retried: it is counted, and only the first failure of a
// game goes to the log, so a dead endpoint cannot fill it.
class TelemetryPoster {
public:
    static constexpr size_t kSlots = 8;    // posts in flight at once
    static constexpr size_t kHistory = 32; // the latest posts kept for the dump

    // Where the forms go: an https:// address ending in "/"; empty posts nothing.
    std::string baseUrl;
    std::string caFile; // a certificate bundle to trust instead of the system's
    HttpsLimits limits{5000, 10000, 3, 64u << 10};

    // Why `url` cannot be a base address; empty when it can.
    static std::string refuseBaseUrl(std::string_view url);

    // Makes the requests, reading the certificates, when posts will be made: before the first
    // frame, so the first post costs no more than any other (post() does it otherwise).
    void prepare();
    // Starts the post of `form` to the base address followed by `path`; 0 when nothing was sent.
    HttpsRequests::Id post(std::string_view path, const std::string& form);
    // True while the post has not finished.
    bool waiting(HttpsRequests::Id id) const;
    // Moves the posts on; once a frame.
    void poll();
    // Ends every post in flight, for the switch turned off or the game ending.
    void cancelAll();
    // Waits, at most `timeoutMs` of real time, until every post in flight has its answer: for
    // scripts, whose game time runs far ahead of the network headless. True when none is left.
    bool settle(int timeoutMs);

    bool enabled() const;
    // A post would leave the machine now: an address, and the switch on.
    bool sends() const { return !baseUrl.empty() && enabled(); }
    size_t inFlight() const { return requests_ ? requests_->inFlight() : 0; }
    int posted = 0; // answered with a 2xx status
    int failed = 0; // no answer, another status, or refused for want of a free slot
    void dump(Json& section) const;

private:
    struct Sent {
        std::string path;
        long status = 0;
        std::string error;
    };
    struct Pending {
        HttpsRequests::Id id = 0;
        size_t historyIndex = 0;
    };
    void remember(std::string_view url, long status, const std::string& error, size_t* index = nullptr);
    void logFailureOnce(const std::string& url, const std::string& why);

    std::unique_ptr<HttpsRequests> requests_; // made at the first post, with the addresses set by then
    std::array<Pending, kSlots> pending_{};
    std::array<Sent, kHistory> history_{};
    size_t historyCount_ = 0; // entries written ever; the latest kHistory are kept
    std::string url_;         // reused for each post's address
    bool failureLogged_ = false;
};

} // namespace hl
