/*
 * Reads each certificate bundle into an OpenSSL store the first time it is asked for, and answers
 * later calls for the same path from a static map whose entries are not removed. A failed read is
 * kept too, so the same bundle is not tried again in this process and gives the same error text.
 */
#include "engine/platform/HttpsTrust.h"

#include <openssl/err.h>
#include <openssl/x509.h>

#include <map>

namespace hl {

namespace {

struct Loaded {
    X509_STORE* store = nullptr;
    std::string error;
};

// Kept for the whole process: connections made at any time may still hold them.
std::map<std::string, Loaded>& cache() {
    static std::map<std::string, Loaded> stores;
    return stores;
}

// Takes the oldest queued error, then empties the queue so that leftovers do not colour a later
// report.
std::string last_ssl_error() {
    char buf[256] = {};
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    ERR_clear_error();
    return buf;
}

} // namespace

void* HttpsTrust::store(const std::string& caFile, std::string* error) {
    auto it = cache().find(caFile);
    if (it == cache().end()) {
        Loaded l;
        l.store = X509_STORE_new();
        const bool ok = l.store && (caFile.empty() ? X509_STORE_set_default_paths(l.store) == 1
                                                   : X509_STORE_load_file(l.store, caFile.c_str()) == 1);
        if (!ok) {
            l.error = "cannot read the certificates " + (caFile.empty() ? std::string("of the system") : "in " + caFile) +
                      ": " + last_ssl_error();
            // Also reached when X509_STORE_new gave null, which X509_STORE_free accepts.
            X509_STORE_free(l.store);
            l.store = nullptr;
        }
        it = cache().emplace(caFile, std::move(l)).first;
    }
    if (!it->second.store && error) *error = it->second.error;
    return it->second.store;
}

} // namespace hl
