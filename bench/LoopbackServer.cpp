/*
 * Starts a Python HTTPS server as a child process and learns its port through a pipe. The
 * constructor makes a certificate with openssl, writes the body to a file, forks, and blocks until
 * the child prints its first line, which is read as the port number. If a step before the fork
 * fails it returns early with port still 0, which is what callers test. The destructor kills the
 * child.
 */
#include "bench/LoopbackServer.h"

#include "engine/platform/Application.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace hl::bench {

LoopbackServer::LoopbackServer(const std::filesystem::path& dir, const std::string& body,
                               const std::vector<std::string>& options) {
    cert = (dir / "cert.pem").string();
    std::string key = (dir / "key.pem").string(), bodyFile = (dir / "body.json").string();
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext "
                       "subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    if (FILE* f = std::fopen(bodyFile.c_str(), "w")) {
        std::fputs(body.c_str(), f);
        std::fclose(f);
    }
    int out[2];
    if (pipe(out) != 0) return;
    // The assets folder beside the bench is a link into the source tree, where the server script lives.
    std::string script =
        (std::filesystem::canonical(Application::assetPath()).parent_path() / "tests/support/https_config_server.py").string();
    std::vector<std::string> args = {"python3", script, cert, key, bodyFile, "--lifetime", "60"};
    args.insert(args.end(), options.begin(), options.end());
    pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("python3", argv.data());
        // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // With the parent's write end still open, fgets would never see end of file if the child died
    // without printing.
    close(out[1]);
    char line[32] = {};
    FILE* f = fdopen(out[0], "r");
    if (f && std::fgets(line, sizeof line, f)) port = std::atoi(line);
    if (f) std::fclose(f);
}

LoopbackServer::~LoopbackServer() {
    if (pid > 0) {
        // The guard above matters: kill with pid -1 would signal every process this user may
        // signal. waitpid then reaps the child so that no zombie stays.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace hl::bench
