/*
 * Reads a regular file into a string through POSIX calls, holding it to a byte limit twice: by the
 * size fstat reports, then by the bytes that actually arrive. Type and size come from the open
 * descriptor, so they describe the very file being read even if the path is replaced meanwhile.
 * The caller's string is assigned after the last read has succeeded, so a failure leaves it as it
 * was.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hl {

namespace fs = std::filesystem;

ReadStatus readFileLimited(const fs::path& path, size_t maxBytes, std::string& out, std::string& error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        int code = errno;
        error = "cannot open " + path.string() + ": " + std::strerror(code);
        return code == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    auto failWith = [&](const std::string& why) {
        ::close(fd);
        error = why;
        return ReadStatus::Failed;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failWith("cannot inspect " + path.string() + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return failWith(path.string() + " is not a regular file");
    auto tooLarge = [&](unsigned long long size) {
        return failWith(path.string() + " is " + std::to_string(size) + " bytes, over the limit of " +
                        std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge(st.st_size);

    // The size may change while we read; the limit holds whatever it turns out to be.
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any bytes came, so the call is repeated.
            if (errno == EINTR) continue;
            return failWith("cannot read " + path.string() + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        // Tested before appending: with a limit of 100 and 90 bytes held, a read of 20 is refused
        // as 110.
        if (data.size() + static_cast<size_t>(n) > maxBytes) return tooLarge(data.size() + static_cast<size_t>(n));
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return ReadStatus::Ok;
}

bool readWholeFile(const fs::path& path, std::string& out, std::string* error, size_t maxBytes) {
    std::string why;
    if (readFileLimited(path, maxBytes, out, why) == ReadStatus::Ok) return true;
    if (error) *error = why;
    return false;
}

} // namespace hl
