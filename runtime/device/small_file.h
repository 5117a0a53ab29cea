#pragma once
// Reading a small file whose name may lead to anything: a link to a device that never ends, a
// pipe nobody writes to, a folder, or far more than the caller can use. Only regular files are
// read, never more than a bound, and nothing blocks.

#include <cstddef>
#include <filesystem>
#include <string>

namespace wh {

struct SmallFile {
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // nothing of that name (or a link that leads nowhere)
        Folder,      // a folder
        NotRegular,  // a device, pipe or socket
        TooLarge,    // more than the bound
        Unreadable,  // opening or reading failed; `error` holds the errno
    };
    Status status = Status::Missing;
    std::string bytes;
    int error = 0;
};

// Reads `file` (following links) if it is a regular file of at most `limit` bytes.
SmallFile readSmallFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace wh
