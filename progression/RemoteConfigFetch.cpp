#include "progression/RemoteConfigFetch.h"

namespace hl {

RemoteConfigFetch::RemoteConfigFetch(std::string url, std::string caFile, RemoteConfigFetchLimits limits)
    : requests_(1, limits, std::move(caFile)) {
    id_ = requests_.get(url, true, &refused_);
}

bool RemoteConfigFetch::ready() {
    if (id_ == 0) return true;
    requests_.poll();
    return requests_.finished(id_);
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
    } else {
        r.document = Json::parse(answer.body, nullptr, false);
        if (r.document.is_discarded() || !r.document.is_object()) {
            r.document = Json();
            r.error = "the answer is not a JSON object";
        } else {
            r.ok = true;
            r.body = std::move(answer.body);
        }
    }
    return r;
}

} // namespace hl
