#pragma once
#include "tests/support/TestSupport.h"

#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hl::test {

// The HTTPS server of tests/support/https_config_server.py on a loopback port, with a certificate
// made for 127.0.0.1 in `dir` at test time. GETs get `body`; POSTs are collected. `options` are the
// server's own (--hang, --delay S, --status N). Stopped when it goes out of scope.
class LoopbackHttps {
public:
    LoopbackHttps(const TempDir& dir, const std::string& body, std::vector<std::string> options = {});
    ~LoopbackHttps();
    LoopbackHttps(const LoopbackHttps&) = delete;
    LoopbackHttps& operator=(const LoopbackHttps&) = delete;

    std::string url(const std::string& path = "/") const;
    // The server goes away: the connections it holds are closed under the client.
    void stop();
    // Every request so far, in the order they came: {"method", "path", "headers", "body"}.
    std::vector<nlohmann::json> requests() const;

    int port = 0;     // 0 when the server did not start
    std::string cert; // the certificate to trust

private:
    std::string record_;
    pid_t pid_ = -1;
};

// "a=1&b=x+y" as its fields in order, decoded.
std::vector<std::pair<std::string, std::string>> formFields(const std::string& body);

} // namespace hl::test
