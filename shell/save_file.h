#pragma once
// The save file "Woolhaven/dat.file" in the documents folder: the save record as one JSON object.
// Writes replace the file whole and atomically (a temporary file of a unique name in the same
// folder, created exclusively, flushed and synced, renamed over the old one, then the folder
// synced), so a crash or a kill during a write leaves either the old file or the new one, never
// a mix, and no link planted in the folder can redirect a write. A file that cannot be read as a
// record is renamed aside as "dat.file.bad-<time>" (never over another file) so nothing is
// thrown away.
//
// Only regular files of at most kSaveFileLimit bytes, nested at most kSaveNestingLimit deep,
// are read; anything else (a device, a pipe, a folder, a huge or deeply nested file) is a
// damaged file. A write never makes a file the reader would refuse: fields of the record this
// game does not know (kept from the file read) are left out when they would take it past
// those bounds. A write keeps the permissions of the file it replaces. When "dat.file" is a link to
// a save file elsewhere, the record is read from the file it leads to and written back there,
// atomically in that file's folder; the link stays.
//
// One game at a time saves into a folder: the first takes an advisory lock (flock) on
// "Woolhaven/dat.file.lock"; a second game started meanwhile reads the record but runs without
// saving, and says so. So does a game that finds something at the lock's name that it cannot
// take safely (a link, a folder, a pipe, a file it may not open). A game also runs without saving
// when there is no documents folder, or when a damaged file could not be set aside (so that it is
// never overwritten).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/save_record.h"

namespace wh {

class Trace;

// A save record is a few kilobytes; a file larger than this, or nested deeper, is damaged.
inline constexpr std::size_t kSaveFileLimit = 1024 * 1024;
inline constexpr int kSaveNestingLimit = 32;
// Names tried for a damaged file of one second: "dat.file.bad-<time>", then "-2" up to this.
inline constexpr int kSetAsideNames = 1000;

// The bytes a save writes for a record: compact JSON and a line end, so unknown fields read back
// come out no larger than they went in.
std::string saveFileText(const SaveRecord& record);

// The steps of one write, in order. Tests use them to make a step fail as a full or broken
// disk would.
enum class SaveWriteStep { CreateTemp, Write, SyncTemp, Rename, SyncFolder };

// Called before each step; `bytesWritten` counts the bytes already in the temporary file (the
// Write step is taken once per chunk). Returning false makes the step fail.
using SaveWriteHook = std::function<bool(SaveWriteStep step, std::size_t bytesWritten)>;

class SaveFile {
  public:
    // The file "Woolhaven/dat.file" inside `documentsFolder`. An empty folder means there is no
    // documents folder: nothing is read and nothing is saved.
    explicit SaveFile(const std::filesystem::path& documentsFolder);
    ~SaveFile();  // releases the folder's lock
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Whether anything has the save file's name (a file, a folder, a link, even a broken one).
    bool exists() const;

    enum class ReadStatus { Missing, Read, SetAside };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::optional<SaveRecord> record;  // set when status is Read
        std::string fault;                 // why the file is no record
        std::filesystem::path setAsideAs;  // where it went (empty when it stays where it is)
    };
    // Takes the folder's lock, then reads and checks the record. A file that is not a valid
    // record is renamed aside (unless this game runs without saving) and a line naming the
    // fault is traced.
    ReadResult read(Trace& trace);

    // Writes the whole record. On failure traces why, leaves the old file as it was and
    // returns false. A game that runs without saving writes nothing and returns false.
    bool write(const SaveRecord& record, Trace& trace);

    // False once this game runs without saving (see the top of this file).
    bool saving() const { return notSaving_.empty(); }

    // Tests only: fault injection, the chunk size of the Write step, and the time stamp of
    // set-aside names ("20261227T164012Z" by default, from the clock).
    void setWriteHook(SaveWriteHook hook) { hook_ = std::move(hook); }
    void setChunkSize(std::size_t bytes) { chunk_ = bytes == 0 ? 1 : bytes; }
    void setStamp(std::function<std::string()> stamp) { stamp_ = std::move(stamp); }

  private:
    bool step(SaveWriteStep s, std::size_t bytes) const { return !hook_ || hook_(s, bytes); }
    void takeLock(Trace& trace);
    void removeLeftoverTemps();
    std::string readFault(std::optional<SaveRecord>& record, std::filesystem::path& source);
    // The bytes a write puts in the file: always a record the reader takes back whole. The
    // fields this game does not know, kept from the file it read, are left out (traced once)
    // when they would take the record past the reader's bounds. Nothing, with `fault` set, for
    // a record that would not read back even so.
    std::optional<std::string> readableText(const SaveRecord& record, std::string& fault,
                                            Trace& trace);
    std::filesystem::path setAside(Trace& trace);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path lockPath_;
    std::filesystem::path target_;  // the file writes replace: path_, or where a link leads
    int lockFd_ = -1;
    bool lockSettled_ = false;  // the lock is held, or another game holds it
    bool lockFaultTraced_ = false;
    bool unknownLeftOutTraced_ = false;
    std::string notSaving_;  // why this game runs without saving; empty while it saves
    SaveWriteHook hook_;
    std::size_t chunk_ = 64 * 1024;
    std::function<std::string()> stamp_;
};

}  // namespace wh
