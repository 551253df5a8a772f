/*
 * Gets a configuration document from a download or a file and passes both through
 * parseConfigDocument. A fetch starts its request in the constructor, ready() polls it, and take()
 * hands over the result once, turning a refused start, a failed request, a status other than 200
 * or a bad document into an error text.
 */
#include "progression/RemoteConfigFetch.h"

#include "engine/core/JsonDocument.h"

namespace hl {

JsonLimits configDocumentLimits(const RemoteConfigFetchLimits& limits) { return JsonLimits{limits.maxBodyBytes, 8}; }

bool parseConfigDocument(std::string_view text, const std::string& name, const RemoteConfigFetchLimits& limits,
                         Json& out, std::string& error) {
    // Parsed aside, so `out` changes only after both checks pass.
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
    : requests_(1, limits, std::move(caFile)), limits_(limits) {
    id_ = requests_.get(url, true, &refused_);
}

bool RemoteConfigFetch::ready() {
    // An id of 0 means the request was refused at the start. It counts as finished, or wait()
    // would loop forever.
    if (id_ == 0) return true;
    requests_.poll();
    return requests_.finished(id_);
}

void RemoteConfigFetch::wait() {
    while (!ready()) requests_.waitForActivity(100);
}

RemoteConfigFetchResult RemoteConfigFetch::take() {
    RemoteConfigFetchResult r;
    if (taken_ || !ready()) return r;
    taken_ = true;
    if (id_ == 0) {
        r.error = refused_;
        return r;
    }
    HttpsResult answer = requests_.take(id_);
    if (!answer.ok) {
        r.error = answer.error;
    } else if (answer.status != 200) {
        r.error = "the server answered with status " + std::to_string(answer.status);
    } else if (parseConfigDocument(answer.body, "the answer", limits_, r.document, r.error)) {
        // The body is moved only after parsing, which reads it through a view.
        r.ok = true;
        r.body = std::move(answer.body);
    }
    return r;
}

} // namespace hl
