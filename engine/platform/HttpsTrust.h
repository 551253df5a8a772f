#pragma once
#include <string>

namespace hl {

// The certificates HTTPS connections trust, read once per bundle and shared by every connection
// after it: reading the system's bundle costs tens of milliseconds, far more than a frame has.
// An empty `caFile` is the system's store (SSL_CERT_FILE and SSL_CERT_DIR are honoured).
class HttpsTrust {
public:
    // The store for `caFile` (an X509_STORE*), read on the first call; null with `error` set when
    // the bundle cannot be read.
    static void* store(const std::string& caFile, std::string* error = nullptr);
};

} // namespace hl
