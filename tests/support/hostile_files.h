#pragma once
// Files that no reader of the game may trust, made at run time where a file of some kind is
// expected: a pipe nobody writes to (an open that blocks), a link to a device that never ends,
// a sparse file of gigabytes (no disk taken), one byte past the reader's bound, and a folder.
// Readers that used to hang or eat memory on them are run in a child process under the
// harness's time limit (textFromChild), so a fault fails its row instead of stalling the tests.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/file_text.h"

namespace wh::test {

// A file of `size` bytes that takes no room on disk: the bytes read as zeros.
inline void makeSparse(const std::filesystem::path& file, unsigned long long size) {
    std::filesystem::create_directories(file.parent_path());
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        // no sparse files here: the case then fails on its own
    }
    ::close(fd);
}

// `bytes` followed by zeros up to `size` bytes, the zeros sparse.
inline void makeSparseAfter(const std::filesystem::path& file, const std::string& bytes,
                            unsigned long long size) {
    makeSparse(file, size);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    if (::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        // left short: the case fails on its own
    }
    ::close(fd);
}

struct HostileFile {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* fault;  // part of the error the reader must give
};

// The hostile files for a reader whose bound is `limit` bytes.
inline std::vector<HostileFile> hostileFiles(unsigned long long limit) {
    namespace fs = std::filesystem;
    auto parent = [](const fs::path& p) { fs::create_directories(p.parent_path()); };
    return {
        {"a pipe nobody writes to",
         [=](const fs::path& p) {
             parent(p);
             ::mkfifo(p.c_str(), 0600);
         },
         "is not a regular file"},
        {"a link to /dev/zero",
         [=](const fs::path& p) {
             parent(p);
             fs::create_symlink("/dev/zero", p);
         },
         "is not a regular file"},
        {"a sparse file of 4 GiB", [](const fs::path& p) { makeSparse(p, 4ULL << 30); },
         "is larger than"},
        {"one byte past the bound", [=](const fs::path& p) { makeSparse(p, limit + 1); },
         "is larger than"},
        {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
    };
}

// Runs `body` in a child process under the harness's time limit and hands back the text it
// returned; nothing when the child hung (it is killed) or did not end normally.
inline std::optional<std::string> textFromChild(
    const std::function<std::string()>& body,
    std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    char name[] = "/tmp/wh-child-text-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return std::nullopt;
    ::close(fd);
    const std::string file = name;
    const ChildEnd end = runInChild(
        [&] {
            writeFile(file, body());
            return 0;
        },
        limit);
    std::optional<std::string> text;
    if (end.finished && end.exitCode == 0) text = readFile(file);
    ::unlink(file.c_str());
    return text;
}

}  // namespace wh::test
