#pragma once
// The save file "Woolhaven/dat.file" in the documents folder: the save record as one JSON object.
// Writes replace the file whole and atomically (a temporary file in the same folder, flushed and
// synced, renamed over the old one, then the folder synced), so a crash or a kill during a write
// leaves either the old file or the new one, never a mix. A file that cannot be read as a record
// is renamed aside as "dat.file.bad-<time>" so nothing is thrown away.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/save_record.h"

namespace wh {

class Trace;

// The steps of one write, in order. Tests use them to make a step fail as a full or broken
// disk would.
enum class SaveWriteStep { CreateTemp, Write, SyncTemp, Rename, SyncFolder };

// Called before each step; `bytesWritten` counts the bytes already in the temporary file (the
// Write step is taken once per chunk). Returning false makes the step fail.
using SaveWriteHook = std::function<bool(SaveWriteStep step, std::size_t bytesWritten)>;

class SaveFile {
  public:
    // The file "Woolhaven/dat.file" inside `documentsFolder`.
    explicit SaveFile(const std::filesystem::path& documentsFolder);

    const std::filesystem::path& path() const { return path_; }
    bool exists() const;

    enum class ReadStatus { Missing, Read, SetAside };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::optional<SaveRecord> record;  // set when status is Read
        std::string fault;                 // why a file was set aside
        std::filesystem::path setAsideAs;  // where it went (empty if renaming it failed too)
    };
    // Reads and checks the record. A file that is not a valid record is renamed aside and a
    // line naming the fault is traced.
    ReadResult read(Trace& trace);

    // Writes the whole record. On failure traces why, leaves the old file as it was and
    // returns false.
    bool write(const SaveRecord& record, Trace& trace);

    // Tests only: fault injection and the chunk size of the Write step.
    void setWriteHook(SaveWriteHook hook) { hook_ = std::move(hook); }
    void setChunkSize(std::size_t bytes) { chunk_ = bytes == 0 ? 1 : bytes; }

  private:
    bool step(SaveWriteStep s, std::size_t bytes) const { return !hook_ || hook_(s, bytes); }
    std::filesystem::path setAside(Trace& trace);

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path temp_;
    SaveWriteHook hook_;
    std::size_t chunk_ = 64 * 1024;
};

}  // namespace wh
