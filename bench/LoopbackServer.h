#pragma once
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace hl::bench {

// The loopback HTTPS server of the tests (tests/support/https_config_server.py) with a certificate
// made in `dir` for 127.0.0.1; `options` are the server's own (--delay S, --hang, ...).
struct LoopbackServer {
    pid_t pid = -1;
    int port = 0; // 0 when it did not start
    std::string cert;
    LoopbackServer(const std::filesystem::path& dir, const std::string& body, const std::vector<std::string>& options);
    ~LoopbackServer();
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port) + path; }
};

} // namespace hl::bench
