#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// Limits of every request of one HttpsRequests.
struct HttpsLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    long maxRedirects = 3;
    size_t maxBodyBytes = 1 << 20; // of the answer
};

// How one request ended.
struct HttpsResult {
    bool finished = false;
    bool ok = false;   // an answer came, whatever its status
    long status = 0;   // its HTTP status, 0 when none came
    std::string body;  // the answer's body when kept
    std::string error; // why no answer came
};

// The game's one way onto the network: GETs and form POSTs over HTTPS, several at once, driven by
// poll() from the frame loop so no frame ever waits on the network (no threads of our own).
// Certificates are verified, only https is spoken (redirects included), redirects are limited,
// every request has a connect and a total deadline, and an answer past the body cap ends it.
// Requests sit in slots made up front, so a steady game reuses them instead of allocating. A
// request goes out at a later poll(), each once no other is still in its TLS handshake, so that
// no frame does the work of several handshakes.
class HttpsRequests {
public:
    using Id = uint32_t; // 0 is none

    // `caFile`, when not empty, is the certificate bundle to trust instead of the system's; the
    // certificates are read here, once per bundle in a game, so make this before the frames start.
    explicit HttpsRequests(size_t slots = 4, HttpsLimits limits = {}, std::string caFile = {});
    // Ends whatever is still in flight at once.
    ~HttpsRequests();
    HttpsRequests(const HttpsRequests&) = delete;
    HttpsRequests& operator=(const HttpsRequests&) = delete;

    // Starts a request; 0 with `error` set when the address is not https:// or every slot is busy.
    // `keepBody` false reads the answer's body only to count it against the cap.
    Id get(std::string_view url, bool keepBody, std::string* error = nullptr);
    Id postForm(std::string_view url, std::string_view formBody, std::string* error = nullptr);

    // Moves every transfer on as far as it can without waiting.
    void poll();
    // Sleeps until a request in flight has something to do or `timeoutMs` pass (tools and tests).
    void waitForActivity(int timeoutMs);
    bool finished(Id id) const;
    // The result once finished; the slot is free again afterwards. Unknown ids give an empty one.
    HttpsResult take(Id id);
    // Ends every request in flight; their results read as failed ("cancelled").
    void cancelAll();

    size_t inFlight() const;
    const HttpsLimits& limits() const { return limits_; }

    // What the address itself says: empty when it is an absolute https:// URL with a host.
    static std::string refuseAddress(std::string_view url);

    struct Slot; // one request's handle, buffers and result

private:
    Id start(std::string_view url, const std::string_view* formBody, bool keepBody, std::string* error);
    void finish(Slot& s, int curlCode);

    HttpsLimits limits_;
    std::string caFile_;
    void* trust_ = nullptr; // the certificates, read once (HttpsTrust)
    std::string trustError_;
    void* multi_ = nullptr;
    void* headers_ = nullptr;
    std::vector<Slot*> slots_;
    Id nextId_ = 1;
};

} // namespace hl
