/*
 * Sends forms over HTTPS while the game keeps running. post() starts a request and parks its id in
 * a free entry of pending_; a later poll() takes the result, counts it and frees the entry. Each
 * post that is tried also gets a record in a ring, written by remember() and found again through
 * the running index kept beside the id. cancelAll() empties the same entries when the player's
 * switch goes off, which poll() checks before it moves anything on.
 */
#include "services/TelemetryPoster.h"

#include "engine/core/Log.h"
#include "services/Settings.h"

#include <chrono>

namespace hl {

namespace {
// The part of an address after its host: "/t/lvlData/" of "https://h:1/t/lvlData/".
std::string_view path_of(std::string_view url) {
    const size_t scheme = url.find("://");
    const size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
    const size_t slash = url.find('/', from);
    return slash == std::string_view::npos ? std::string_view("/") : url.substr(slash);
}
} // namespace

std::string TelemetryPoster::refuseBaseUrl(std::string_view url) {
    if (std::string why = HttpsRequests::refuseAddress(url); !why.empty()) return why;
    if (url.find_first_of("?#") != std::string_view::npos) return "the address may not hold a query or a fragment";
    if (url.back() != '/') return "the address must end with /";
    return {};
}

bool TelemetryPoster::enabled() const { return Settings::telemetryOn(); }

void TelemetryPoster::prepare() {
    if (!requests_ && sends()) requests_ = std::make_unique<HttpsRequests>(kSlots, limits, caFile);
}

HttpsRequests::Id TelemetryPoster::post(std::string_view path, const std::string& form) {
    // Once sends() holds, prepare() is sure to leave requests_ set, so the call through it below
    // needs no null check.
    if (!sends()) return 0;
    prepare();
    url_.assign(baseUrl);
    url_.append(path);
    std::string why;
    const HttpsRequests::Id id = requests_->postForm(url_, form, &why);
    if (id == 0) {
        ++failed;
        remember(url_, 0, why);
        logFailureOnce(url_, why);
        return 0;
    }
    // An id of 0 marks a free entry. There are as many entries as the slots requests_ was made
    // with.
    for (Pending& p : pending_)
        if (p.id == 0) {
            p.id = id;
            remember(url_, 0, "", &p.historyIndex);
            break;
        }
    return id;
}

bool TelemetryPoster::waiting(HttpsRequests::Id id) const {
    // Without this test, 0 would match any free entry and look like a post in flight.
    if (id == 0) return false;
    for (const Pending& p : pending_)
        if (p.id == id) return true;
    return false;
}

bool TelemetryPoster::settle(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is checked between rounds, so a timeout of 0 never polls and a wait can run
    // slightly past the deadline.
    while (inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        requests_->waitForActivity(20);
        poll();
    }
    return inFlight() == 0;
}

void TelemetryPoster::poll() {
    if (!requests_ || requests_->inFlight() == 0) return;
    // Looks at the switch alone: emptying baseUrl stops new posts but lets those in flight finish.
    if (!enabled()) {
        cancelAll();
        return;
    }
    requests_->poll();
    for (Pending& p : pending_) {
        if (p.id == 0 || !requests_->finished(p.id)) continue;
        HttpsResult r = requests_->take(p.id);
        p.id = 0;
        // The record may have been overwritten by newer ones. Index 5 is still there at a count of
        // 37 (37 - 5 = 32); at 38, entry 37 has taken its place, as 37 % 32 = 5.
        Sent* entry = historyCount_ - p.historyIndex <= kHistory ? &history_[p.historyIndex % kHistory] : nullptr;
        if (entry) {
            entry->status = r.status;
            entry->error = r.error;
        }
        if (r.ok && r.status >= 200 && r.status < 300) {
            ++posted;
            continue;
        }
        ++failed;
        // Here r.ok means that an answer came, whatever its status, so a 404 needs its reason
        // written here.
        const std::string why = r.ok ? "the endpoint answered with status " + std::to_string(r.status) : r.error;
        if (entry && r.ok) entry->error = why;
        logFailureOnce(baseUrl, why);
    }
}

void TelemetryPoster::cancelAll() {
    if (!requests_) return;
    requests_->cancelAll();
    for (Pending& p : pending_) {
        if (p.id == 0) continue;
        // The result is taken and dropped: a cancelled post counts neither as posted nor as
        // failed.
        requests_->take(p.id);
        if (historyCount_ - p.historyIndex <= kHistory) history_[p.historyIndex % kHistory].error = "cancelled";
        p.id = 0;
    }
}

void TelemetryPoster::remember(std::string_view url, long status, const std::string& error, size_t* index) {
    Sent& s = history_[historyCount_ % kHistory];
    s.path.assign(path_of(url));
    s.status = status;
    s.error = error;
    // Hands out the running number, not the place in the ring, so that a caller can later tell
    // whether the record still stands.
    if (index) *index = historyCount_;
    ++historyCount_;
}

void TelemetryPoster::logFailureOnce(const std::string& url, const std::string& why) {
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::warning("telemetry: a post to %s failed (%s); play goes on, later failures are only counted", url.c_str(),
                 why.c_str());
}

void TelemetryPoster::dump(Json& section) const {
    section["baseUrl"] = baseUrl;
    section["enabled"] = enabled();
    section["inFlight"] = inFlight();
    section["posted"] = posted;
    section["failed"] = failed;
    Json list = Json::array();
    // Lists the oldest record first: after 40 posts, entries 8 to 39.
    const size_t first = historyCount_ > kHistory ? historyCount_ - kHistory : 0;
    for (size_t i = first; i < historyCount_; ++i) {
        const Sent& s = history_[i % kHistory];
        list.push_back(Json{{"path", s.path}, {"status", s.status}, {"error", s.error}});
    }
    section["requests"] = std::move(list);
}

} // namespace hl
