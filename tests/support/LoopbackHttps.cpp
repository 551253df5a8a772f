/*
 * Runs a local HTTPS server as a child process for a test. The constructor makes a certificate,
 * forks the Python script and reads the port it prints through a pipe; requests() reads back the
 * file the script records to, and stop() ends the child. If a step fails on the way, port stays 0.
 */
#include "tests/support/LoopbackHttps.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace hl::test {

LoopbackHttps::LoopbackHttps(const TempDir& dir, const std::string& body, std::vector<std::string> options) {
    cert = (dir / "cert.pem").string();
    const std::string key = (dir / "key.pem").string();
    record_ = (dir / "requests.jsonl").string();
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                             key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    writeFile(dir / "body.json", body);
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {"python3", std::string(HL_TEST_SOURCE_DIR) + "/tests/support/https_config_server.py",
                                     cert, key, (dir / "body.json").string(), "--record", record_, "--lifetime", "120"};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        close(out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("python3", argv.data());
        // Not exit(), which would run the parent's exit handlers and flush its copied stdio
        // buffers a second time.
        _exit(127);
    }
    // While the parent held a write end itself, fgets would never see the end of the pipe if the
    // child died before printing.
    close(out[1]);
    char line[32] = {};
    FILE* f = fdopen(out[0], "r");
    if (f && std::fgets(line, sizeof line, f)) port = std::atoi(line);
    if (f) std::fclose(f);
}

LoopbackHttps::~LoopbackHttps() { stop(); }

void LoopbackHttps::stop() {
    // kill(-1) would signal every process this user may signal, so a second stop() or a failed
    // start must not get that far.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

std::string LoopbackHttps::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port) + path;
}

std::vector<nlohmann::json> LoopbackHttps::requests() const {
    std::vector<nlohmann::json> list;
    std::ifstream in(record_);
    // With exceptions off, a line that is not valid JSON becomes a discarded value in the list.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) list.push_back(nlohmann::json::parse(line, nullptr, false));
    return list;
}

namespace {
// Turns "x+y%21" into "x y!"; a '%' with fewer than two characters after it is kept.
std::string decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace

std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream in(body);
    for (std::string pair; std::getline(in, pair, '&');) {
        // Split before decoding, so an encoded %26 or %3D stays inside its value. Only the first
        // '=' separates: "a=b=c" gives "b=c".
        const size_t eq = pair.find('=');
        fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
    }
    return fields;
}

} // namespace hl::test
