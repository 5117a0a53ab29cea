#include "shell/save_keeper.h"

#include <utility>

#include "runtime/device/trace.h"
#include "runtime/input/input.h"

namespace wh {

void SaveKeeper::open(Runtime& runtime) {
    rt_ = &runtime;
    platform_ = kPlatform;
    saveFile_ = std::make_unique<SaveFile>(rt_->lifecycle.documentsFolder());
    if (!saveFile_->exists()) {
        MYDAT_set();
        return;
    }
    SaveFile::ReadResult read = saveFile_->read(rt_->trace);
    if (read.status == SaveFile::ReadStatus::Read) {
        mydat_ = std::move(*read.record);
        // The screens lay themselves out for the screen the record names: the one in use now,
        // not the one the record was saved on.
        followScreen(mydat_, rt_->device);
        MYDAT_add();
    } else {
        // A damaged file has been set aside; start as on a first start.
        MYDAT_set();
    }
}

void SaveKeeper::MYDAT_set() {
    mydat_ = buildDefaultRecord(rt_->device);
    writeSave();
    MYDAT_add();
}

void SaveKeeper::MYDAT_add() {
    const ControlChoice choice = completeRecord(mydat_, rt_->device, platform_);
    if (choice.touchPoints) rt_->input.setTouchPointMode(true);
}

bool SaveKeeper::writeSave() {
    const bool ok = saveFile_->write(mydat_, rt_->trace);
    // A game that runs without saving has nothing pending: its writes never reach the file.
    savePending_ = !ok && saveFile_->saving();
    if (savePending_) rt_->trace.line("save file: the next save point writes again");
    return ok;
}

}  // namespace wh
