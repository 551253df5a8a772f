#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace hl {

// Runs the desktop's opener with the URL as its only argument: no shell sees it.
bool systemUrlOpener(const std::string& url) {
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        Log::warning("openURL: could not start xdg-open (%d)", rc);
        return false;
    }
    // Reap it without blocking the frame: the opener returns at once after handing the URL over.
    int status;
    waitpid(pid, &status, WNOHANG);
    return true;
}

} // namespace hl
