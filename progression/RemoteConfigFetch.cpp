#include "progression/RemoteConfigFetch.h"

#include "engine/core/JsonDocument.h"

#include <curl/curl.h>
#include <mutex>

namespace hl {

namespace {

struct Transfer {
    std::string body;
    size_t cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.body.size() + n > t.cap) {
        t.tooLarge = true;
        return 0; // aborts the transfer
    }
    t.body.append(data, n);
    return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

JsonLimits configDocumentLimits(const RemoteConfigFetchLimits& limits) { return JsonLimits{limits.maxBodyBytes, 8}; }

bool parseConfigDocument(std::string_view text, const std::string& name, const RemoteConfigFetchLimits& limits,
                         Json& out, std::string& error) {
    Json doc;
    if (!parseJsonDocument(text, name, configDocumentLimits(limits), doc, error)) return false;
    if (!doc.is_object()) {
        error = name + " is not a JSON object";
        return false;
    }
    out = std::move(doc);
    return true;
}

ReadStatus readConfigDocument(const std::filesystem::path& path, const RemoteConfigFetchLimits& limits, Json& out,
                              std::string& error) {
    std::string text;
    if (ReadStatus status = readFileLimited(path, limits.maxBodyBytes, text, error); status != ReadStatus::Ok)
        return status;
    return parseConfigDocument(text, path.string(), limits, out, error) ? ReadStatus::Ok : ReadStatus::Failed;
}

RemoteConfigFetch::RemoteConfigFetch(std::string url, std::string caFile, RemoteConfigFetchLimits limits)
    : url_(std::move(url)), caFile_(std::move(caFile)), limits_(limits) {
    init_curl_once(); // not thread-safe in itself: here, on the thread that makes fetches
    thread_ = std::thread([this] { run(); });
}

RemoteConfigFetch::~RemoteConfigFetch() {
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
}

void RemoteConfigFetch::wait() {
    if (thread_.joinable()) thread_.join();
}

RemoteConfigFetchResult RemoteConfigFetch::take() {
    if (!ready()) return {};
    return std::move(result_);
}

void RemoteConfigFetch::run() {
    RemoteConfigFetchResult r;
    Transfer t;
    t.cap = limits_.maxBodyBytes;
    t.cancel = &cancel_;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the HTTP client could not start";
    } else {
        char why[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, why);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits_.maxRedirects);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits_.maxBodyBytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Hoverlane");
        const CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the answer is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
        } else if (rc != CURLE_OK) {
            r.error = why[0] ? why : curl_easy_strerror(rc);
        } else if (status != 200) {
            r.error = "the server answered with status " + std::to_string(status);
        } else {
            if (!parseConfigDocument(t.body, "the answer", limits_, r.document, r.error)) {
                r.document = Json();
            } else {
                r.ok = true;
                r.body = std::move(t.body);
            }
        }
    }
    result_ = std::move(r);
    done_.store(true, std::memory_order_release);
}

} // namespace hl
