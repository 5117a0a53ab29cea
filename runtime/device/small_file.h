#pragma once
// The one way the game and its package checker read a file they did not write themselves: the
// settings, package manifests, SVG, PNG, JPEG, WAV and OGG files, the question bank, the save
// file and user-dirs.dirs. A name may lead to anything: a link to a device that never ends, a
// pipe nobody writes to, a folder, or far more than the caller can use. Only regular files are
// read, never more than the bound stated for their kind, and nothing blocks. Past its bound a
// file is an error that names it (docs/content-format.md and the README list the bounds).

#include <cstddef>
#include <filesystem>
#include <string>

namespace wh {

inline constexpr std::size_t kKiB = 1024;
inline constexpr std::size_t kMiB = 1024 * kKiB;

// The bounds per kind of file, in bytes.
inline constexpr std::size_t kSettingsFileLimit = 64 * kKiB;  // a web settings file
inline constexpr std::size_t kManifestFileLimit = 1 * kMiB;   // a package's package.json
inline constexpr std::size_t kSvgFileLimit = 16 * kMiB;       // an SVG document
inline constexpr std::size_t kPictureFileLimit = 64 * kMiB;   // a PNG or JPEG picture
inline constexpr std::size_t kSoundFileLimit = 64 * kMiB;     // a WAV or OGG sound
inline constexpr std::size_t kQuestionBankLimit = 1 * kMiB;   // the quiz's questions.json

struct SmallFile {
    enum class Status {
        Read,        // `bytes` holds the whole file (or the start asked for)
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

// The first `count` bytes of `file` (all of it when shorter), under the same rules: a file of
// more than `limit` bytes is TooLarge even though only its start is read.
SmallFile readFileStart(const std::filesystem::path& file, std::size_t limit, std::size_t count);

// Why a read failed, to follow the file's name ("is larger than 64 KiB"); empty once Read.
std::string fileFault(const SmallFile& file, std::size_t limit);

// "64 KiB", "16 MiB", "100 bytes": a bound as the messages give it.
std::string sizeText(std::size_t bytes);

}  // namespace wh
