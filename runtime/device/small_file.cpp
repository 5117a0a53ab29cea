/*
 * Reads a whole file into memory in blocks, after checking its type once by name and again on the
 * opened descriptor. File errors come back as a status, and the bytes are filled only when that
 * status is Read.
 */
#include "runtime/device/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wh {

SmallFile readSmallFile(const std::filesystem::path& file, std::size_t limit) {
    SmallFile out;
    auto failed = [&out](SmallFile::Status status, int error = 0) {
        out.status = status;
        out.error = error;
        // Drops the blocks already read when a later one fails or passes the limit.
        out.bytes.clear();
        return out;
    };
    struct stat named {};
    if (::stat(file.c_str(), &named) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? failed(SmallFile::Status::Missing)
                                                   : failed(SmallFile::Status::Unreadable, errno);
    }
    if (S_ISDIR(named.st_mode)) return failed(SmallFile::Status::Folder);
    if (!S_ISREG(named.st_mode)) return failed(SmallFile::Status::NotRegular);

    // Non-blocking, so that a pipe or device put there after the check cannot stall the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(SmallFile::Status::Unreadable, errno);
    // The name may lead elsewhere by now, so the type of what was really opened decides.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return failed(SmallFile::Status::NotRegular);
    }
    char buffer[16 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close may change errno.
            const int err = errno;
            ::close(fd);
            return failed(SmallFile::Status::Unreadable, err);
        }
        if (n == 0) break;
        // Counts bytes actually read, so a file that grows meanwhile is still bounded; exactly
        // `limit` bytes are accepted.
        if (out.bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(fd);
            return failed(SmallFile::Status::TooLarge);
        }
        out.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out.status = SmallFile::Status::Read;
    return out;
}

}  // namespace wh
