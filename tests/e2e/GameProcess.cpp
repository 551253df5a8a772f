#include "tests/e2e/GameProcess.h"

#include <cstdio>
#include <sys/wait.h>

namespace hl::test {

GameRun runGame(const std::string& args, const std::string& prefix) {
    std::string cmd = prefix + " " + std::string(HL_BINARY) + " " + args + " 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

} // namespace hl::test
