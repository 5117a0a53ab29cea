#include "shell/save_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "runtime/device/device.h"
#include "runtime/device/small_file.h"

namespace wh {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempInfix = ".tmp-";
constexpr std::size_t kTempSuffix = 6;  // mkostemp's "XXXXXX"

std::string errnoText(int err) {
    return std::strerror(err);
}

// "20261227T164012Z": when the file was set aside, for its new name.
std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Closes a descriptor when the write leaves early.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    bool close() {
        const int f = fd;
        fd = -1;
        return ::close(f) == 0;
    }
};

// Whether no list or object in the JSON text is nested deeper than `limit` (the outermost
// counts as 1). Text that is no JSON passes; the parser refuses it afterwards. Walks the text
// once, without recursion, so any depth is safe to look at.
bool nestedAtMost(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Renames `from` to `to` unless `to` exists; false with errno set otherwise. Falls back to a
// hard link and an unlink where the file system cannot rename without replacing.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) != 0) {
        const int err = errno;
        ::unlink(to.c_str());
        errno = err;
        return false;
    }
    return true;
}

std::string tooLarge() {
    return "is larger than " + std::to_string(kSaveFileLimit / 1024) +
           " KiB, far more than any save record";
}

// Why the bytes of a save file are no record (empty when they are one, then in `record`).
// The reader judges every file by it, and the writer what it is about to write.
std::string recordFault(std::string_view bytes, std::optional<SaveRecord>& record) {
    if (bytes.size() > kSaveFileLimit) return tooLarge();
    if (!nestedAtMost(bytes, kSaveNestingLimit))
        return "nests lists or records deeper than " + std::to_string(kSaveNestingLimit) +
               " levels, far more than any save record";
    const auto json = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (json.is_discarded()) return "is not JSON (damaged or cut short)";
    std::string fault;
    record = fromJson(json, fault);
    return record ? std::string() : fault;
}

bool anythingAt(const fs::path& p) {
    struct stat st {};
    return !p.empty() && ::lstat(p.c_str(), &st) == 0;
}

}  // namespace

std::string saveFileText(const SaveRecord& record) {
    return toJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
           "\n";
}

SaveFile::SaveFile(const fs::path& documentsFolder) {
    if (documentsFolder.empty()) {
        notSaving_ = "there is no documents folder";
        return;
    }
    folder_ = documentsFolder / "Woolhaven";
    path_ = folder_ / "dat.file";
    lockPath_ = folder_ / "dat.file.lock";
    target_ = path_;
}

SaveFile::~SaveFile() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SaveFile::exists() const {
    return anythingAt(path_);
}

void SaveFile::takeLock(Trace& trace) {
    if (lockSettled_ || path_.empty()) return;
    auto fault = [&](const std::string& why) {
        if (!lockFaultTraced_) {
            trace.line("save file: cannot lock " + lockPath_.string() + " (" + why +
                       "); saving without the lock");
        }
        lockFaultTraced_ = true;
    };
    // Something at the lock's name that is no lock this game can take (a link, a folder, a
    // pipe, a device, a file it may not open): another game may rely on it, so this one saves
    // nothing, as when another game holds the lock.
    auto unsafe = [&](const std::string& why) {
        lockSettled_ = true;
        notSaving_ = "the lock " + lockPath_.string() + " cannot be taken safely";
        trace.line("save file: cannot take the lock " + lockPath_.string() + " safely (" + why +
                   "): this game runs without saving, and its progress is lost when it ends");
    };
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return fault(ec.message());  // the write reports the folder itself
    struct stat there {};
    if (::lstat(lockPath_.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        return unsafe("it is not a regular file");
    // Never through a link, never blocking on a pipe put there.
    const int fd =
        ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int err = errno;
        return anythingAt(lockPath_) ? unsafe(errnoText(err)) : fault(errnoText(err));
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return unsafe("it is not a regular file");
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) return unsafe(errnoText(err));
        lockSettled_ = true;
        notSaving_ = "another game is running on " + folder_.string();
        trace.line("save file: another Woolhaven game is running on " + folder_.string() +
                   ": this game runs without saving, and its progress is lost when it ends");
        return;
    }
    lockFd_ = fd;
    lockSettled_ = true;
    removeLeftoverTemps();
}

// Temporary files of writes that a kill or a crash cut short. Only the lock holder removes
// them, so no running write loses its file.
void SaveFile::removeLeftoverTemps() {
    const std::string stem = path_.filename().string();
    const std::string temp = stem + kTempInfix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        const bool leftover = name == stem + ".tmp" ||
                              (name.starts_with(temp) && name.size() == temp.size() + kTempSuffix);
        if (!leftover) continue;
        const auto kind = entry.symlink_status(ec).type();
        if (kind == fs::file_type::regular || kind == fs::file_type::symlink)
            fs::remove(entry.path(), ec);
    }
}

fs::path SaveFile::setAside(Trace& trace) {
    const std::string base = path_.filename().string() + ".bad-" + (stamp_ ? stamp_() : utcStamp());
    for (int i = 1; i <= kSetAsideNames; ++i) {
        const fs::path target = folder_ / (i == 1 ? base : base + "-" + std::to_string(i));
        if (renameWithoutReplacing(path_, target)) return target;
        if (errno == EEXIST) continue;
        trace.line("save file: could not set " + path_.string() + " aside: " + errnoText(errno));
        return {};
    }
    trace.line("save file: could not set " + path_.string() + " aside: every name from " + base +
               " to " + base + "-" + std::to_string(kSetAsideNames) + " is taken");
    return {};
}

// Reads the record from the file the save file's name leads to, into `record`; returns why it
// is no record (empty when it is one). `source` is the file read.
std::string SaveFile::readFault(std::optional<SaveRecord>& record, fs::path& source) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) return "cannot be examined (" + errnoText(errno) + ")";
    source = path_;
    if (S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(path_.c_str(), resolved)) return "is a link that leads to no file";
        source = resolved;
    }
    const SmallFile file = readSmallFile(source, kSaveFileLimit);
    switch (file.status) {
        case SmallFile::Status::Read:
            break;
        case SmallFile::Status::Missing:
            return "is a link that leads to no file";
        case SmallFile::Status::Folder:
            return "is a folder, not a save file";
        case SmallFile::Status::NotRegular:
            return "is not a regular file (a device, a pipe or a socket)";
        case SmallFile::Status::TooLarge:
            return tooLarge();
        case SmallFile::Status::Unreadable:
            return "cannot be read (" + errnoText(file.error) + ")";
    }
    return recordFault(file.bytes, record);
}

SaveFile::ReadResult SaveFile::read(Trace& trace) {
    ReadResult result;
    takeLock(trace);
    if (!exists()) return result;

    fs::path source;
    result.fault = readFault(result.record, source);
    if (result.fault.empty()) {
        result.status = ReadStatus::Read;
        target_ = source;
        return result;
    }
    result.record.reset();
    result.status = ReadStatus::SetAside;
    std::string outcome;
    if (saving()) {
        result.setAsideAs = setAside(trace);
        if (result.setAsideAs.empty()) notSaving_ = "the damaged save file could not be set aside";
    }
    if (!result.setAsideAs.empty()) {
        outcome = "set aside as " + result.setAsideAs.string() + "; starting with a new record";
    } else {
        outcome = "it stays where it is and this game runs without saving (" + notSaving_ +
                  "), so it is not overwritten; starting with a new record";
    }
    target_ = path_;
    trace.line("save file: " + path_.string() + " " + result.fault + "; " + outcome);
    return result;
}

std::optional<std::string> SaveFile::readableText(const SaveRecord& record, std::string& fault,
                                                  Trace& trace) {
    std::string text = saveFileText(record);
    std::optional<SaveRecord> back;
    const std::string whole = recordFault(text, back);
    if (whole.empty()) return text;
    SaveRecord known = record;
    known.extra = nlohmann::ordered_json::object();
    for (LevelRecord& level : known.level) level.extra = nlohmann::ordered_json::object();
    text = saveFileText(known);
    fault = recordFault(text, back);
    if (!fault.empty()) return std::nullopt;
    if (!unknownLeftOutTraced_) {
        trace.line("save file: the fields this game does not know are left out of " +
                   target_.string() + ": with them the record " + whole);
    }
    unknownLeftOutTraced_ = true;
    return text;
}

bool SaveFile::write(const SaveRecord& record, Trace& trace) {
    takeLock(trace);
    if (!saving()) {
        trace.line("save file: not saved: " + notSaving_);
        return false;
    }
    const fs::path folder = target_.parent_path();
    const bool oldFile = anythingAt(target_);
    fs::path temp;
    auto fail = [&](const std::string& what, int err) {
        trace.line("save file: writing " + target_.string() + " failed: " + what +
                   (err ? ": " + errnoText(err) : std::string()) +
                   (oldFile ? "; the old file is kept" : "; nothing is saved yet"));
        if (!temp.empty()) ::unlink(temp.c_str());
        return false;
    };

    std::string fault;
    const std::optional<std::string> readable = readableText(record, fault, trace);
    if (!readable) return fail("the record would not read back: it " + fault, 0);
    const std::string& text = *readable;

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail("cannot make the folder " + folder.string() + " (" + ec.message() + ")", 0);

    Fd file;
    if (!step(SaveWriteStep::CreateTemp, 0)) return fail("cannot create the temporary file", EIO);
    // A new name each time, created exclusively with mode 0600: nothing already there, a link
    // or a folder of that name, can take the write.
    std::string name = (folder / (target_.filename().string() + kTempInfix)).string() +
                       std::string(kTempSuffix, 'X');
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    file.fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (file.fd < 0) return fail("cannot create the temporary file", errno);
    temp = buffer.data();
    // The new file takes the old one's permissions (a save kept elsewhere through a link may be
    // shared); a first save stays at 0600.
    struct stat old {};
    if (oldFile && ::stat(target_.c_str(), &old) == 0) ::fchmod(file.fd, old.st_mode & 0777);

    std::size_t done = 0;
    while (done < text.size()) {
        if (!step(SaveWriteStep::Write, done)) return fail("cannot write", ENOSPC);
        const std::size_t n = std::min(chunk_, text.size() - done);
        const ssize_t w = ::write(file.fd, text.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", errno);
        }
        done += static_cast<std::size_t>(w);
    }
    if (!step(SaveWriteStep::SyncTemp, done)) return fail("cannot flush to disk", EIO);
    if (::fsync(file.fd) != 0) return fail("cannot flush to disk", errno);
    if (!file.close()) return fail("cannot close the temporary file", errno);
    if (!step(SaveWriteStep::Rename, done)) return fail("cannot replace the old file", EIO);
    if (::rename(temp.c_str(), target_.c_str()) != 0) {
        return fail("cannot replace the old file", errno);
    }
    // The new file is in place; syncing the folder makes the rename itself survive a power cut.
    // A failure here is traced but the write counts: the file holds the whole new record.
    if (step(SaveWriteStep::SyncFolder, done)) {
        Fd dir;
        dir.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0 || ::fsync(dir.fd) != 0) {
            trace.line("save file: syncing " + folder.string() + " failed: " + errnoText(errno));
        }
    } else {
        trace.line("save file: syncing " + folder.string() + " failed");
    }
    return true;
}

}  // namespace wh
