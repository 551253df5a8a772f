#include "engine/platform/AtomicFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace fs = std::filesystem;

namespace {

WriteFaultHook& faultHook() {
    static WriteFaultHook hook;
    return hook;
}

// Whether the test seam wants `step` to fail; sets errno like the failing call would.
bool injected(WriteStep step, const fs::path& target) {
    if (!faultHook()) return false;
    int code = faultHook()(step, target);
    if (code == 0) return false;
    errno = code;
    return true;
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
        if (n == 0) {
            errno = ENOSPC;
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

// Follows symlinks to the file they finally name (which may not exist yet). False on a loop.
bool resolveTarget(const fs::path& path, fs::path& out) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            out = p;
            return true;
        }
        fs::path next = fs::read_symlink(p, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        p = next.is_absolute() ? next : folderOf(p) / next;
    }
    errno = ELOOP;
    return false;
}

// A save killed mid-write leaves its temporaries behind; remove those whose writer is gone.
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

// A second name for the file about to be replaced, so a failed flush can put it back and a
// backup can be kept. A hard link costs nothing; where links are not allowed, a copy.
bool keepPrevious(const fs::path& target, const fs::path& previous) {
    if (::link(target.c_str(), previous.c_str()) == 0) return true;
    std::string old, why;
    if (readFileLimited(target, SIZE_MAX, old, why) != ReadStatus::Ok) return false;
    int fd = ::open(previous.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, old) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(previous.c_str());
    return ok;
}

struct Attempt {
    WriteFailure* out;
    bool fail(WriteStep step, int code, const std::string& message) {
        WriteFailure f{step, code, message, shortReason(code)};
        Log::error("%s", message.c_str());
        if (out) *out = f;
        return false;
    }
    bool failErrno(WriteStep step, const char* action, const fs::path& p) {
        int code = errno;
        return fail(step, code, std::string(action) + " " + p.string() + ": " + std::strerror(code));
    }
};

} // namespace

const char* writeStepName(WriteStep step) {
    switch (step) {
    case WriteStep::CreateTemp:
        return "create";
    case WriteStep::Write:
        return "write";
    case WriteStep::Flush:
        return "flush";
    case WriteStep::Replace:
        return "replace";
    case WriteStep::FlushFolder:
        return "flush folder";
    }
    return "write";
}

std::string shortReason(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return "disk full";
    case EROFS:
        return "read-only";
    case EACCES:
    case EPERM:
        return "no permission";
    case ENOENT:
    case ENOTDIR:
        return "folder missing";
    case ELOOP:
        return "symlink loop";
    case EIO:
        return "disk error";
    case EFBIG:
        return "file too large";
    case EISDIR:
    case EINVAL:
        return "not a regular file";
    default:
        return std::strerror(code);
    }
}

void setWriteFaultHook(WriteFaultHook hook) { faultHook() = std::move(hook); }

fs::path backupPathOf(const fs::path& path) {
    fs::path target;
    if (!resolveTarget(path, target)) target = path;
    return folderOf(target) / (target.filename().string() + ".bak");
}

bool writeFileAtomic(const fs::path& path, std::string_view data, const WriteOptions& options,
                     WriteFailure* failure) {
    Attempt attempt{failure};
    static unsigned counter = 0;

    // What we really replace: the file a symlink leads to, and only a regular file or nothing.
    fs::path target;
    if (!resolveTarget(path, target)) return attempt.failErrno(WriteStep::CreateTemp, "cannot follow", path);
    struct stat st {};
    const bool existed = ::lstat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode))
        return attempt.fail(WriteStep::CreateTemp, EINVAL,
                            "refusing to replace " + target.string() + ": not a regular file");
    const fs::path dir = folderOf(target);
    const std::string stem = tempPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const fs::path temp = dir / stem;
    const fs::path previous = dir / (stem + ".prev");

    // The new text in a fresh temporary beside the target, made durable; the old file is untouched.
    int fd = injected(WriteStep::CreateTemp, target)
                 ? -1
                 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return attempt.failErrno(WriteStep::CreateTemp, "cannot create", temp);
    if (existed) (void)::fchmod(fd, st.st_mode & 07777); // a replaced file keeps its permissions
    auto abandon = [&](WriteStep step, const char* action, const fs::path& p) {
        int code = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        ::unlink(previous.c_str());
        errno = code;
        return attempt.failErrno(step, action, p);
    };
    if (injected(WriteStep::Write, target) || !writeAll(fd, data))
        return abandon(WriteStep::Write, "cannot write", temp);
    if (injected(WriteStep::Flush, target) || ::fsync(fd) != 0) return abandon(WriteStep::Flush, "cannot flush", temp);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(WriteStep::Flush, "cannot close", temp);

    // The file being replaced keeps a second name until the replace is durable.
    const bool havePrevious = existed && keepPrevious(target, previous);
    if (existed && !havePrevious)
        Log::warning("cannot keep a copy of %s before replacing it: %s", target.c_str(), std::strerror(errno));

    // Swap it in; until this rename the old file is the file.
    if (injected(WriteStep::Replace, target) || ::rename(temp.c_str(), target.c_str()) != 0)
        return abandon(WriteStep::Replace, "cannot replace", target);

    // Make the rename durable. If the folder cannot be flushed, undo the swap: the caller reports a
    // failed save and retries, so the file on disk must be the one before.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool flushed = dirFd >= 0 && !injected(WriteStep::FlushFolder, target) && ::fsync(dirFd) == 0;
    int flushError = errno;
    if (dirFd >= 0) ::close(dirFd);
    if (!flushed) {
        if (havePrevious)
            ::rename(previous.c_str(), target.c_str());
        else if (!existed)
            ::unlink(target.c_str());
        ::unlink(previous.c_str());
        errno = flushError;
        return attempt.failErrno(WriteStep::FlushFolder, "cannot flush folder of", target);
    }

    // The replaced file becomes the last good copy, or goes.
    if (havePrevious && options.keepBackup) {
        const fs::path backup = dir / (target.filename().string() + ".bak");
        if (::rename(previous.c_str(), backup.c_str()) != 0) {
            Log::warning("cannot keep %s as its backup: %s", target.c_str(), std::strerror(errno));
            ::unlink(previous.c_str());
        }
    } else if (havePrevious) {
        ::unlink(previous.c_str());
    }
    removeStaleTemps(target);
    return true;
}

bool writeFileAtomic(const fs::path& path, std::string_view data, std::string* error) {
    WriteFailure failure;
    if (writeFileAtomic(path, data, WriteOptions{}, &failure)) return true;
    if (error) *error = failure.message;
    return false;
}

bool appendFileAtomic(const fs::path& path, std::string_view text, size_t maxBytes, WriteFailure* failure) {
    Attempt attempt{failure};
    fs::path target;
    if (!resolveTarget(path, target)) return attempt.failErrno(WriteStep::CreateTemp, "cannot follow", path);
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return attempt.fail(WriteStep::CreateTemp, EINVAL,
                                "refusing to append to " + target.string() + ": not a regular file");
        // Full: the old lines move aside whole and a fresh file starts.
        if (static_cast<size_t>(st.st_size) + text.size() > maxBytes &&
            ::rename(target.c_str(), (target.string() + ".1").c_str()) != 0)
            return attempt.failErrno(WriteStep::Replace, "cannot roll over", target);
    }
    int fd = injected(WriteStep::CreateTemp, target)
                 ? -1
                 : ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return attempt.failErrno(WriteStep::CreateTemp, "cannot open", target);
    const off_t before = ::lseek(fd, 0, SEEK_END);
    bool ok = !injected(WriteStep::Write, target) && writeAll(fd, text);
    if (!ok) {
        int code = errno;
        if (before >= 0) (void)!::ftruncate(fd, before);
        ::close(fd);
        errno = code;
        return attempt.failErrno(WriteStep::Write, "cannot append to", target);
    }
    if (::close(fd) != 0) return attempt.failErrno(WriteStep::Flush, "cannot close", target);
    return true;
}

} // namespace hl
