#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hl {

namespace fs = std::filesystem;

namespace {

bool fail(std::string* error, const std::string& what) {
    Log::error("%s", what.c_str());
    if (error) *error = what;
    return false;
}

std::string errnoText(const std::string& action, const fs::path& p) {
    return action + " " + p.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

fs::path folderOf(const fs::path& path) {
    fs::path dir = path.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

std::string tempPrefix(const fs::path& path) { return path.filename().string() + ".tmp-"; }

// A save killed mid-write leaves its temporary behind; remove those whose writer is gone.
void removeStaleTemps(const fs::path& path) {
    std::error_code ec;
    const std::string prefix = tempPrefix(path);
    for (const auto& entry : fs::directory_iterator(folderOf(path), ec)) {
        std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        fs::remove(entry.path(), ec);
    }
}

} // namespace

bool writeFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    static unsigned counter = 0;
    const fs::path dir = folderOf(path);
    const fs::path temp =
        dir / (tempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));

    // 1. Write the whole text to a fresh temporary beside the target and make it durable.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(error, errnoText("cannot create", temp));
    bool ok = writeAll(fd, data);
    std::string reason = ok ? "" : errnoText("cannot write", temp);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = errnoText("cannot flush", temp);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = errnoText("cannot close", temp);
    }

    // 2. Swap it in; until this rename the old file is untouched.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = errnoText("cannot replace", path);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, reason);
    }

    // 3. Make the rename itself durable. The new file is in place either way, so this only warns.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) Log::warning("%s", errnoText("cannot flush folder", dir).c_str());
    if (dirFd >= 0) ::close(dirFd);

    removeStaleTemps(path);
    return true;
}

bool readWholeFile(const fs::path& path, std::string& out, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errnoText("cannot open", path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "not a regular file: " + path.string();
        ::close(fd);
        return false;
    }
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (error) *error = errnoText("cannot read", path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

namespace {

struct AsideName {
    fs::path path;
    std::string stamp; // YYYYMMDD-HHMMSS
    long serial = 0;   // the -n of a second file within one second
};

// Parses "<name>.bad-YYYYMMDD-HHMMSS[-n]"; false for anything else.
bool parseAsideName(const fs::path& p, const std::string& prefix, AsideName& out) {
    std::string name = p.filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    std::string rest = name.substr(prefix.size());
    if (rest.size() < 15) return false;
    out.path = p;
    out.stamp = rest.substr(0, 15);
    out.serial = 0;
    if (rest.size() > 15) {
        if (rest[15] != '-' || rest.size() == 16) return false;
        char* end = nullptr;
        out.serial = std::strtol(rest.c_str() + 16, &end, 10);
        if (*end != '\0') return false;
    }
    return true;
}

} // namespace

fs::path keepFileAside(const fs::path& path, int keep) {
    std::error_code ec;
    const fs::path dir = folderOf(path);
    const std::string prefix = path.filename().string() + ".bad-";

    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);

    // 1. The files already kept; a new one within the same second takes the next serial, so it
    //    always sorts as the newest.
    std::vector<AsideName> kept;
    long serial = -1;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        AsideName a;
        if (!parseAsideName(entry.path(), prefix, a)) continue;
        kept.push_back(a);
        if (a.stamp == stamp) serial = std::max(serial, a.serial);
    }

    // 2. A name no other file has.
    AsideName fresh{{}, stamp, serial + 1};
    for (int tries = 0;; ++tries, ++fresh.serial) {
        fresh.path = dir / (prefix + stamp + (fresh.serial ? "-" + std::to_string(fresh.serial) : ""));
        if (!fs::exists(fresh.path, ec) && !ec) break;
        if (tries > 1000) {
            Log::error("cannot find a free name to keep %s aside", path.string().c_str());
            return {};
        }
    }
    if (::rename(path.c_str(), fresh.path.c_str()) != 0) {
        Log::error("%s", errnoText("cannot keep aside", path).c_str());
        return {};
    }
    Log::warning("kept unreadable %s aside as %s", path.string().c_str(),
                 fresh.path.filename().string().c_str());

    // 3. Only the newest `keep` of them stay.
    kept.push_back(fresh);
    std::sort(kept.begin(), kept.end(), [](const AsideName& a, const AsideName& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.serial < b.serial;
    });
    const size_t limit = static_cast<size_t>(std::max(keep, 1));
    for (size_t i = 0; i + limit < kept.size(); ++i)
        if (kept[i].path != fresh.path) fs::remove(kept[i].path, ec);
    return fresh.path;
}

} // namespace hl
