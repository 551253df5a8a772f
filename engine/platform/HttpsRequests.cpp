/*
 * Runs up to a fixed number of HTTPS requests side by side on one curl multi handle. get and
 * postForm both go through start, which vets the address, claims a free slot and queues it. Each
 * poll may hand one queued slot to curl, moves the running transfers and has finish turn curl's
 * outcome into a result. The caller watches the id with finished and collects with take, which
 * alone frees the slot, so an uncollected result keeps its slot occupied.
 */
#include "engine/platform/HttpsRequests.h"

#include "engine/platform/HttpsTrust.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

namespace hl {

namespace {

void init_curl_once() {
    // Not thread-safe in itself; the game makes its requests from the main thread only.
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

// Every connection verifies against the store read once, instead of reading the bundle again.
CURLcode use_shared_trust(CURL*, void* sslCtx, void* store) {
    // The set1 call takes a reference of its own, so freeing a connection's context leaves the
    // shared store alive for the next one.
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslCtx), static_cast<X509_STORE*>(store));
    return CURLE_OK;
}

} // namespace

// One reusable request. Slots are allocated singly and stay at their address, because curl holds
// pointers to the slot and its error buffer while a transfer runs.
struct HttpsRequests::Slot {
    // A slot goes from Free to Queued, Running, Finished and back to Free; only a Running one is
    // attached to the multi handle.
    enum class State { Free, Queued, Running, Finished } state = State::Free;
    Id id = 0;
    CURL* easy = nullptr;
    std::string url;
    std::string form; // the POST body; curl reads it in place
    bool keepBody = false;
    size_t received = 0;
    bool tooLarge = false;
    size_t cap = 0;
    char why[CURL_ERROR_SIZE] = {};
    HttpsResult result;
};

namespace {

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<HttpsRequests::Slot*>(user);
    const size_t n = size * count;
    // Bytes count against the cap even when the body is not kept. With a cap of 1000 and 900
    // received, a chunk of 200 is refused whole.
    if (s.received + n > s.cap) {
        s.tooLarge = true;
        return 0; // ends the transfer
    }
    s.received += n;
    if (s.keepBody) s.result.body.append(data, n);
    return n;
}

} // namespace

HttpsRequests::HttpsRequests(size_t slots, HttpsLimits limits, std::string caFile)
    : limits_(limits), caFile_(std::move(caFile)) {
    init_curl_once();
    // A missing store does not stop construction; start() then refuses each request with
    // trustError_.
    trust_ = HttpsTrust::store(caFile_, &trustError_);
    multi_ = curl_multi_init();
    // The form's type said once for every POST, and no "Expect: 100-continue" round trip.
    curl_slist* h = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    if (h) {
        // A failed append returns null but leaves the list intact, so the result is checked before
        // it replaces the head. A header name with nothing after the colon tells curl to leave
        // that header out.
        curl_slist* more = curl_slist_append(h, "Expect:");
        if (more) h = more;
    }
    headers_ = h;
    slots_.reserve(slots);
    for (size_t i = 0; i < slots; ++i) {
        Slot* s = new Slot;
        s->easy = curl_easy_init();
        s->url.reserve(256);
        s->form.reserve(512);
        slots_.push_back(s);
    }
}

HttpsRequests::~HttpsRequests() {
    for (Slot* s : slots_) {
        // A handle must leave the multi handle before it is cleaned up. The header list goes last,
        // since the easy handles may still point at it.
        if (s->state == Slot::State::Running && multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), s->easy);
        if (s->easy) curl_easy_cleanup(s->easy);
        delete s;
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

HttpsRequests::Id HttpsRequests::get(std::string_view url, bool keepBody, std::string* error) {
    return start(url, nullptr, keepBody, error);
}

HttpsRequests::Id HttpsRequests::postForm(std::string_view url, std::string_view formBody, std::string* error) {
    return start(url, &formBody, false, error);
}

// Returns 0 with the reason in `error` when refused; no slot is touched until every check has
// passed.
HttpsRequests::Id HttpsRequests::start(std::string_view url, const std::string_view* formBody, bool keepBody,
                                       std::string* error) {
    auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return Id(0);
    };
    if (std::string why = refuseAddress(url); !why.empty()) return refuse(why);
    if (!multi_) return refuse("the HTTP client could not start");
    if (!trust_) return refuse(trustError_);
    Slot* s = nullptr;
    for (Slot* candidate : slots_)
        if (candidate->state == Slot::State::Free && candidate->easy) {
            s = candidate;
            break;
        }
    if (!s) return refuse("all " + std::to_string(slots_.size()) + " requests are still in flight");

    s->id = nextId_++;
    // 0 stands for a refused request, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    s->url.assign(url);
    s->keepBody = keepBody;
    s->received = 0;
    s->tooLarge = false;
    s->cap = limits_.maxBodyBytes;
    s->why[0] = 0;
    s->result = {};

    CURL* c = s->easy;
    // The reset also drops every option of the slot's previous request, so all of them are set
    // again below.
    curl_easy_reset(c); // keeps the connection and TLS session caches
    curl_easy_setopt(c, CURLOPT_URL, s->url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, s->why);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirect targets do not pass through refuseAddress, so curl itself has to hold them to
    // https.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, limits_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // With no bundle or folder named, curl loads no certificates of its own; use_shared_trust
    // supplies the store.
    curl_easy_setopt(c, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, use_shared_trust);
    curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, trust_);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // This stops an answer whose declared length is over the limit; on_body counts what really
    // arrives, which covers answers that declare none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, s);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Hoverlane");
    if (formBody) {
        s->form.assign(*formBody);
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, s->form.data());
        // The explicit size keeps curl from measuring the body as a C string, so a zero byte would
        // not cut it short.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(s->form.size()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
        // A 301/302/303 answer to a post is followed with the post, not turned into a GET.
        curl_easy_setopt(c, CURLOPT_POSTREDIR, long(CURL_REDIR_POST_ALL));
    }
    // Handed to curl by poll(), one a frame: a new TLS connection costs a few milliseconds.
    s->state = Slot::State::Queued;
    return s->id;
}

void HttpsRequests::poll() {
    if (!multi_ || inFlight() == 0) return;
    CURLM* m = static_cast<CURLM*>(multi_);
    // A TLS handshake costs a few milliseconds in the frames it runs in: one at a time, so they
    // never add up in one frame.
    bool handshaking = false;
    for (const Slot* s : slots_) {
        if (s->state != Slot::State::Running) continue;
        curl_off_t tlsDone = 0;
        // The time stays 0 until the handshake is done, so a request still looking up its host or
        // connecting holds the queue back too.
        curl_easy_getinfo(s->easy, CURLINFO_APPCONNECT_TIME_T, &tlsDone);
        handshaking = handshaking || tlsDone == 0;
    }
    // Starts at most one request per call, the first queued in slot order, which need not be the
    // oldest.
    for (Slot* s : slots_) {
        if (handshaking) break;
        if (s->state != Slot::State::Queued) continue;
        if (curl_multi_add_handle(m, s->easy) == CURLM_OK) {
            s->state = Slot::State::Running;
        } else {
            s->result = {};
            // Ends like any other failed request, so the caller learns of it through finished()
            // and take().
            s->result.finished = true;
            s->result.error = "the HTTP client refused the request";
            s->state = Slot::State::Finished;
        }
        break;
    }
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (Slot* s : slots_)
            if (s->state == Slot::State::Running && s->easy == msg->easy_handle) {
                const int code = int(msg->data.result); // read before the handle is removed
                // Detached here so that the slot's handle can be added again for a later request.
                curl_multi_remove_handle(m, s->easy);
                finish(*s, code);
                break;
            }
    }
}

// Only waits, for at most `timeoutMs`; the transfers themselves move in poll(), which has to be
// called afterwards.
void HttpsRequests::waitForActivity(int timeoutMs) {
    if (!multi_ || inFlight() == 0) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, nullptr);
}

void HttpsRequests::finish(Slot& s, int curlCode) {
    const CURLcode rc = CURLcode(curlCode);
    long status = 0;
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
    HttpsResult& r = s.result;
    r.finished = true;
    r.status = status;
    // Checked first: when on_body ends a transfer, curl reports a write error, which would hide
    // the real reason.
    if (s.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (rc != CURLE_OK) {
        r.error = s.why[0] ? s.why : curl_easy_strerror(rc);
    } else {
        // ok means the exchange completed, whatever the server said: a 404 is ok with status 404,
        // so callers check the status as well.
        r.ok = true;
    }
    // A failed transfer may have delivered part of a body, which must not pass for an answer.
    if (!r.ok) r.body.clear();
    s.state = Slot::State::Finished;
}

// False also for an id that is unknown or already taken, so do not wait on one after take().
bool HttpsRequests::finished(Id id) const {
    for (const Slot* s : slots_)
        if (s->id == id && s->state != Slot::State::Free) return s->state == Slot::State::Finished;
    return false;
}

// An id that is unknown or not finished yet yields a default result and changes nothing. A freed
// slot keeps its old id, which is why the state is compared as well.
HttpsResult HttpsRequests::take(Id id) {
    for (Slot* s : slots_)
        if (s->id == id && s->state == Slot::State::Finished) {
            s->state = Slot::State::Free;
            return std::move(s->result);
        }
    return {};
}

// Cancelled requests become Finished, not Free: each id still has to be taken before its slot can
// be used again. Results that were already finished are left as they are.
void HttpsRequests::cancelAll() {
    for (Slot* s : slots_) {
        if (s->state != Slot::State::Running && s->state != Slot::State::Queued) continue;
        if (s->state == Slot::State::Running) curl_multi_remove_handle(static_cast<CURLM*>(multi_), s->easy);
        s->result = {};
        s->result.finished = true;
        s->result.error = "cancelled";
        s->state = Slot::State::Finished;
    }
}

size_t HttpsRequests::inFlight() const {
    size_t n = 0;
    for (const Slot* s : slots_) n += s->state == Slot::State::Running || s->state == Slot::State::Queued;
    return n;
}

} // namespace hl
