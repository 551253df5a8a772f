// The browser's side of HttpsRequests: the page's fetch (emscripten_fetch over XMLHttpRequest),
// asynchronous on the page's own event loop, so no thread and no cross-origin isolation is needed.
// The browser checks the certificates and follows redirects itself (it refuses a redirect from
// https to plain http); the deadline, the body cap and the slots are ours as on the desktop. An
// answer past the cap is refused when it ends: the page cannot stop one midway safely.
#include "engine/platform/HttpsRequests.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace hl {

struct HttpsRequests::Slot {
    enum class State { Free, Queued, Running, Finished } state = State::Free;
    Id id = 0;
    emscripten_fetch_t* fetch = nullptr;
    std::string url;
    std::string form; // the POST body; the fetch reads it in place
    bool post = false;
    bool keepBody = false;
    size_t cap = 0;
    HttpsResult result;
};

namespace {

const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

HttpsRequests::Slot* slot_of(emscripten_fetch_t* f) { return static_cast<HttpsRequests::Slot*>(f->userData); }

void end(HttpsRequests::Slot& s, emscripten_fetch_t* f, bool answered) {
    HttpsResult& r = s.result;
    r.finished = true;
    r.status = f->status;
    if (f->numBytes > s.cap || f->totalBytes > s.cap) {
        r.error = "the answer is larger than " + std::to_string(s.cap) + " bytes";
    } else if (!answered || f->status == 0) {
        r.error = f->statusText[0] ? f->statusText : "no answer (network, certificate or cross-origin refusal)";
    } else {
        r.ok = true;
        if (s.keepBody && f->data) r.body.assign(f->data, size_t(f->numBytes));
    }
    s.fetch = nullptr;
    s.state = HttpsRequests::Slot::State::Finished;
    emscripten_fetch_close(f);
}

// A status outside 200-299 arrives here too: an answer came all the same.
void on_success(emscripten_fetch_t* f) { end(*slot_of(f), f, true); }
void on_error(emscripten_fetch_t* f) { end(*slot_of(f), f, f->status != 0); }
} // namespace

HttpsRequests::HttpsRequests(size_t slots, HttpsLimits limits, std::string caFile)
    : limits_(limits), caFile_(std::move(caFile)) {
    // The page trusts what the browser trusts; a bundle of our own cannot be handed to it.
    if (!caFile_.empty()) trustError_ = "a certificate bundle cannot be used in a browser";
    slots_.reserve(slots);
    for (size_t i = 0; i < slots; ++i) {
        Slot* s = new Slot;
        s->url.reserve(256);
        s->form.reserve(512);
        slots_.push_back(s);
    }
}

HttpsRequests::~HttpsRequests() {
    cancelAll();
    for (Slot* s : slots_)
        delete s;
}

HttpsRequests::Id HttpsRequests::get(std::string_view url, bool keepBody, std::string* error) {
    return start(url, nullptr, keepBody, error);
}

HttpsRequests::Id HttpsRequests::postForm(std::string_view url, std::string_view formBody, std::string* error) {
    return start(url, &formBody, false, error);
}

HttpsRequests::Id HttpsRequests::start(std::string_view url, const std::string_view* formBody, bool keepBody,
                                       std::string* error) {
    auto refuse = [&](std::string why) {
        if (error) *error = std::move(why);
        return Id(0);
    };
    if (std::string why = refuseAddress(url); !why.empty()) return refuse(why);
    if (!trustError_.empty()) return refuse(trustError_);
    Slot* s = nullptr;
    for (Slot* candidate : slots_)
        if (candidate->state == Slot::State::Free) {
            s = candidate;
            break;
        }
    if (!s) return refuse("all " + std::to_string(slots_.size()) + " requests are still in flight");
    s->id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    s->url.assign(url);
    s->post = formBody != nullptr;
    if (formBody) s->form.assign(*formBody);
    s->keepBody = keepBody;
    s->cap = limits_.maxBodyBytes;
    s->result = {};
    s->state = Slot::State::Queued; // sent by the next poll(), as on the desktop
    return s->id;
}

void HttpsRequests::poll() {
    for (Slot* s : slots_) {
        if (s->state != Slot::State::Queued) continue;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, s->post ? "POST" : "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = unsigned(limits_.totalTimeoutMs);
        attr.userData = s;
        attr.onsuccess = on_success;
        attr.onerror = on_error;
        if (s->post) {
            attr.requestHeaders = kFormHeaders;
            attr.requestData = s->form.data();
            attr.requestDataSize = s->form.size();
        }
        s->state = Slot::State::Running;
        s->fetch = emscripten_fetch(&attr, s->url.c_str());
        if (!s->fetch && s->state == Slot::State::Running) {
            s->result = {};
            s->result.finished = true;
            s->result.error = "the browser refused the request";
            s->state = Slot::State::Finished;
        }
        break; // one a poll, as on the desktop
    }
}

// The page's event loop runs between frames only: there is nothing to wait on here.
void HttpsRequests::waitForActivity(int) {}

void HttpsRequests::finish(Slot&, int) {}

bool HttpsRequests::finished(Id id) const {
    for (const Slot* s : slots_)
        if (s->id == id && s->state != Slot::State::Free) return s->state == Slot::State::Finished;
    return false;
}

HttpsResult HttpsRequests::take(Id id) {
    for (Slot* s : slots_)
        if (s->id == id && s->state == Slot::State::Finished) {
            s->state = Slot::State::Free;
            return std::move(s->result);
        }
    return {};
}

void HttpsRequests::cancelAll() {
    for (Slot* s : slots_) {
        if (s->state != Slot::State::Running && s->state != Slot::State::Queued) continue;
        if (s->fetch) emscripten_fetch_close(s->fetch);
        s->fetch = nullptr;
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
