#include "shell/save_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/device/device.h"

namespace wh {

namespace fs = std::filesystem;

namespace {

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

}  // namespace

SaveFile::SaveFile(const fs::path& documentsFolder)
    : folder_(documentsFolder / "Woolhaven"),
      path_(folder_ / "dat.file"),
      temp_(folder_ / "dat.file.tmp") {}

bool SaveFile::exists() const {
    std::error_code ec;
    return fs::exists(path_, ec);
}

fs::path SaveFile::setAside(Trace& trace) {
    const std::string base = path_.filename().string() + ".bad-" + utcStamp();
    fs::path target = folder_ / base;
    std::error_code ec;
    for (int i = 2; fs::exists(target, ec) && i < 1000; ++i) {
        target = folder_ / (base + "-" + std::to_string(i));
    }
    fs::rename(path_, target, ec);
    if (ec) {
        trace.line("save file: could not set " + path_.string() + " aside: " + ec.message());
        return {};
    }
    return target;
}

SaveFile::ReadResult SaveFile::read(Trace& trace) {
    ReadResult result;
    if (!exists()) return result;

    std::string fault;
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        fault = "cannot be opened";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            fault = "cannot be read";
        } else {
            auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
            if (json.is_discarded()) {
                fault = "is not JSON (damaged or cut short)";
            } else if (auto record = fromJson(json, fault)) {
                result.status = ReadStatus::Read;
                result.record = std::move(record);
                return result;
            }
        }
    }
    in.close();
    result.status = ReadStatus::SetAside;
    result.fault = fault;
    result.setAsideAs = setAside(trace);
    trace.line("save file: " + path_.string() + " " + fault + "; " +
               (result.setAsideAs.empty() ? std::string("it stays where it is")
                                          : "set aside as " + result.setAsideAs.string()) +
               "; starting with a new record");
    return result;
}

bool SaveFile::write(const SaveRecord& record, Trace& trace) {
    const std::string text = toJson(record).dump(1, '\t') + "\n";
    auto fail = [&](const std::string& what, int err) {
        trace.line("save file: writing " + path_.string() + " failed: " + what +
                   (err ? ": " + errnoText(err) : std::string()) + "; the old file is kept");
        std::error_code ec;
        fs::remove(temp_, ec);
        return false;
    };

    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec)
        return fail("cannot make the folder " + folder_.string() + " (" + ec.message() + ")", 0);

    Fd file;
    if (!step(SaveWriteStep::CreateTemp, 0)) return fail("cannot create the temporary file", EIO);
    file.fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.fd < 0) return fail("cannot create the temporary file", errno);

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
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        return fail("cannot replace the old file", errno);
    }
    // The new file is in place; syncing the folder makes the rename itself survive a power cut.
    // A failure here is traced but the write counts: the file holds the whole new record.
    if (step(SaveWriteStep::SyncFolder, done)) {
        Fd dir;
        dir.fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir.fd < 0 || ::fsync(dir.fd) != 0) {
            trace.line("save file: syncing " + folder_.string() + " failed: " + errnoText(errno));
        }
    } else {
        trace.line("save file: syncing " + folder_.string() + " failed");
    }
    return true;
}

}  // namespace wh
