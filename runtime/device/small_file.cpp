#include "runtime/device/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace wh {

namespace {

SmallFile readBounded(const std::filesystem::path& file, std::size_t limit, std::size_t count) {
    SmallFile out;
    auto failed = [&out](SmallFile::Status status, int error = 0) {
        out.status = status;
        out.error = error;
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
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return failed(SmallFile::Status::NotRegular);
    }
    // A file that says it is too large is refused unread (a sparse file of gigabytes costs
    // nothing); one that grows while it is read is caught by the count below.
    if (static_cast<unsigned long long>(opened.st_size) > limit) {
        ::close(fd);
        return failed(SmallFile::Status::TooLarge);
    }
    char buffer[16 * 1024];
    while (out.bytes.size() < count) {
        const std::size_t want = std::min(sizeof buffer, count - out.bytes.size());
        const ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return failed(SmallFile::Status::Unreadable, err);
        }
        if (n == 0) break;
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

}  // namespace

SmallFile readSmallFile(const std::filesystem::path& file, std::size_t limit) {
    // One byte past the bound is asked for, so that a file that grew past it is caught.
    return readBounded(file, limit, limit == static_cast<std::size_t>(-1) ? limit : limit + 1);
}

SmallFile readFileStart(const std::filesystem::path& file, std::size_t limit, std::size_t count) {
    return readBounded(file, limit, std::min(count, limit));
}

std::string sizeText(std::size_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string fileFault(const SmallFile& file, std::size_t limit) {
    switch (file.status) {
        case SmallFile::Status::Read:
            return {};
        case SmallFile::Status::Missing:
            return "is missing";
        case SmallFile::Status::Folder:
            return "is a folder, not a file";
        case SmallFile::Status::NotRegular:
            return "is not a regular file (a device, a pipe or a socket)";
        case SmallFile::Status::TooLarge:
            return "is larger than " + sizeText(limit);
        case SmallFile::Status::Unreadable:
            break;
    }
    return std::string("cannot be read (") + std::strerror(file.error) + ")";
}

}  // namespace wh
