#pragma once
// The save record `mydat` and its file: read once at start-up or built with its defaults,
// completed at every start, and written when it is built (first start, reset), on "GAME_SAVE"
// and "MUSIC_SET", and when the score server has accepted the player. The screens share the
// record itself, never a copy.

#include <memory>
#include <string>

#include "game/save_record.h"
#include "runtime/host/application.h"
#include "shell/save_file.h"

namespace wh {

class SaveKeeper {
  public:
    // Start-up: the save file in the documents folder is read, or the defaults are built and
    // written when there is none or it is damaged (it has been set aside); then completed.
    void open(Runtime& runtime);

    // Builds the defaults (the geometry measured again) and writes them, then completes.
    void MYDAT_set();
    // Sets what every start sets again: the control mode and the platform word.
    void MYDAT_add();
    // Writes the save file. A failure is traced and the next save point writes again; the old
    // file stays intact. A game that runs without saving (another game holds the save folder)
    // writes nothing and has nothing pending. Returns whether the write succeeded.
    bool writeSave();

    SaveRecord& mydat() { return mydat_; }
    const SaveRecord& mydat() const { return mydat_; }
    SaveFile& saveFile() { return *saveFile_; }
    bool savePending() const { return savePending_; }

    static constexpr const char* kPlatform = "mobile";

  private:
    Runtime* rt_ = nullptr;
    SaveRecord mydat_;
    std::unique_ptr<SaveFile> saveFile_;
    bool savePending_ = false;
    std::string platform_;
};

}  // namespace wh
