// The save file on disk: what a first start writes, what a later start keeps, damaged files set
// aside, and writes that fail at any point leaving a whole file behind.

#include "shell/save_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes.h"
#include "tests/support/file_text.h"

namespace wh {
namespace {

namespace fs = std::filesystem;
using test::ShellRig;
using Json = nlohmann::ordered_json;

fs::path savePath(const fs::path& docs) {
    return docs / "Woolhaven" / "dat.file";
}

std::vector<fs::path> setAsideFiles(const fs::path& docs) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(docs / "Woolhaven")) {
        if (e.path().filename().string().rfind("dat.file.bad-", 0) == 0) out.push_back(e.path());
    }
    return out;
}

DeviceFacts phone(int w, int h) {
    DeviceFacts d;
    d.screenWidth = w;
    d.screenHeight = h;
    d.cpuArchitecture = "ARMv7";
    d.touchscreenType = "finger";
    d.supportsTouchEvents = true;
    d.maxTouchPoints = 5;
    return d;
}

TEST(SaveFileStart, FirstStartWritesDefaultsWithoutControlOrPlatform) {
    ShellRig rig(phone(480, 800));
    Shell& shell = rig.start();
    const fs::path file = savePath(rig.lifecycle.documentsFolder());
    ASSERT_TRUE(fs::exists(file));
    const Json j = Json::parse(test::readFile(file));
    EXPECT_EQ(j["avail"], 1);
    EXPECT_EQ(j["score"], 1);
    EXPECT_EQ(j["music"], true);
    EXPECT_TRUE(j["trivia"].empty());
    EXPECT_EQ(j["level_1"]["trivia"], true);
    EXPECT_EQ(j["level_2"]["trivia"], false);
    EXPECT_EQ(j["level_62"]["clock"], 6000);
    EXPECT_EQ(j["screenW"], 800);
    EXPECT_EQ(j["screenH"], 480);
    EXPECT_EQ(j["scales"], 1.5);
    for (const char* absent : {"control", "platform", "uid", "view"}) {
        EXPECT_FALSE(j.contains(absent)) << absent;
    }
    // ...while the record in memory has them before any screen loads.
    EXPECT_EQ(shell.mydat().control, ControlMode::touch);
    EXPECT_EQ(shell.mydat().platform, "mobile");
    EXPECT_TRUE(rig.input.touchPointMode());
    EXPECT_FALSE(shell.savePending());
}

// A start reads the screen in use: a record saved on another screen keeps its progress and its
// settings but takes this screen's size, processor and factor, whichever way the screen changed.
TEST(SaveFileStart, ExistingFileKeepsItsProgressAndFollowsTheScreenInUse) {
    DeviceFacts desktop;  // the desktop's window at 3x
    desktop.screenWidth = 1440;
    desktop.screenHeight = 960;
    desktop.cpuArchitecture = "x86_64";
    desktop.screenIsWindow = true;
    struct Case {
        const char* what;
        DeviceFacts saved, now;
        int screenW, screenH;
        double scales;
    };
    const Case cases[] = {
        {"a phone's save on a smaller phone", phone(640, 960), phone(480, 800), 800, 480, 1.5},
        {"the desktop's save on a phone", desktop, phone(720, 1280), 1280, 720, 2.25},
        {"a phone's save on the desktop", phone(720, 1280), desktop, 1440, 960, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path docs = test::freshFolder();
        SaveRecord stored = buildDefaultRecord(c.saved);
        stored.avail = 17;
        stored.music = false;
        stored.level[3].score = 4321;
        test::writeFile(savePath(docs), toJson(stored).dump());

        ShellRig rig(c.now, docs);
        Shell& shell = rig.start();
        const SaveRecord& r = shell.mydat();
        EXPECT_EQ(r.avail, 17);
        EXPECT_FALSE(r.music);
        EXPECT_EQ(r.level[3].score, 4321);
        EXPECT_EQ(r.screenW, c.screenW);
        EXPECT_EQ(r.screenH, c.screenH);
        EXPECT_DOUBLE_EQ(r.scales, c.scales);
        EXPECT_EQ(r.cpu, c.now.cpuArchitecture);
        EXPECT_EQ(r.stageW, 480);
        EXPECT_TRUE(rig.trace.lines().empty());
        // The curtain covers the screen in use.
        EXPECT_EQ(shell.curtain()->getBounds(nullptr).width, c.screenW);
    }
}

// The control mode is chosen afresh at every start, whatever the record says.
TEST(SaveFileStart, ExistingFileGetsTheControlModeOfTheDeviceInUse) {
    const fs::path docs = test::freshFolder();
    SaveRecord stored = buildDefaultRecord(phone(640, 960));
    stored.control = ControlMode::touch;
    test::writeFile(savePath(docs), toJson(stored).dump());

    DeviceFacts now = phone(480, 800);  // single touch with tilt: "gyro"
    now.maxTouchPoints = 1;
    now.accelerometer = true;
    ShellRig rig(now, docs);
    Shell& shell = rig.start();
    EXPECT_EQ(shell.mydat().control, ControlMode::gyro);
    EXPECT_EQ(shell.mydat().platform, "mobile");
    EXPECT_FALSE(rig.input.touchPointMode());
}

TEST(SaveFileStart, DamagedFileIsSetAsideAndReplacedByDefaults) {
    const std::string good = toJson(buildDefaultRecord({})).dump();
    auto damaged = [&](const std::function<void(Json&)>& f) {
        Json j = Json::parse(good);
        f(j);
        return j.dump();
    };
    struct Case {
        const char* what;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "this is not a save file"},
        {"binary junk", std::string("\x00\xff\x13\x37", 4)},
        {"wrong types", damaged([](Json& j) {
             j["music"] = "yes";
             j["avail"] = "4";
         })},
        {"avail 0", damaged([](Json& j) { j["avail"] = 0; })},
        {"avail 99", damaged([](Json& j) { j["avail"] = 99; })},
        {"missing level entry", damaged([](Json& j) { j.erase("level_33"); })},
        {"a list, not a record", "[1,2,3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path docs = test::freshFolder(std::string("-") + c.what);
        test::writeFile(savePath(docs), c.content);
        ShellRig rig({}, docs);
        Shell& shell = rig.start();

        // The old content is kept aside, byte for byte.
        const auto aside = setAsideFiles(docs);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::readFile(aside[0]), c.content);
        // A fresh default record is in use and on disk.
        EXPECT_EQ(shell.mydat().avail, 1);
        std::string fault;
        auto reread = fromJson(Json::parse(test::readFile(savePath(docs))), fault);
        ASSERT_TRUE(reread) << fault;
        EXPECT_EQ(reread->score, 1);
        EXPECT_TRUE(rig.trace.contains("set aside"));
        // And the game goes on: the intro is asked for.
        EXPECT_EQ(rig.loader.lastPath(), "ressources/intro");
    }
}

TEST(SaveFileStart, UnwritableFolderIsTracedAndTheNextSavePointWritesAgain) {
    const fs::path docs = test::freshFolder();
    test::writeFile(docs / "Woolhaven", "a file where the folder should be");
    ShellRig rig({}, docs);
    Shell& shell = rig.start();
    EXPECT_TRUE(shell.savePending());
    EXPECT_TRUE(rig.trace.contains("failed"));
    EXPECT_EQ(shell.mydat().avail, 1);  // the game runs on the defaults
    EXPECT_EQ(rig.loader.lastPath(), "ressources/intro");

    // The next save point, once the folder can be written, writes the whole record.
    fs::remove(docs / "Woolhaven");
    shell.mydat().avail = 3;
    EXPECT_TRUE(shell.writeSave());
    EXPECT_FALSE(shell.savePending());
    EXPECT_EQ(Json::parse(test::readFile(savePath(docs)))["avail"], 3);
}

// Writes `next` over a file holding `old`, failing at one point; the file must then hold either
// the old text or the new record, whole.
class InterruptedWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        docs = test::freshFolder();
        SaveRecord a = buildDefaultRecord({});
        a.avail = 4;
        CapturingTrace t;
        SaveFile f(docs);
        ASSERT_TRUE(f.write(a, t));
        oldText = test::readFile(savePath(docs));
        next = a;
        next.avail = 5;
        next.score = 999;
        newText = saveFileText(next);
    }
    fs::path docs;
    std::string oldText, newText;
    SaveRecord next;
};

TEST_F(InterruptedWrite, FailureAtAnyStepBeforeTheRenameLeavesTheOldFile) {
    const size_t chunk = 97;
    std::vector<std::pair<SaveWriteStep, size_t>> points = {
        {SaveWriteStep::CreateTemp, 0}, {SaveWriteStep::SyncTemp, 0}, {SaveWriteStep::Rename, 0}};
    for (size_t at = 0; at < newText.size(); at += chunk)
        points.push_back({SaveWriteStep::Write, at});
    ASSERT_GT(points.size(), 10u);
    for (const auto& [failStep, failAt] : points) {
        SCOPED_TRACE("step " + std::to_string(static_cast<int>(failStep)) + " at byte " +
                     std::to_string(failAt));
        SaveFile f(docs);
        f.setChunkSize(chunk);
        f.setWriteHook([&](SaveWriteStep s, size_t bytes) {
            return !(s == failStep && (s != SaveWriteStep::Write || bytes >= failAt));
        });
        CapturingTrace t;
        EXPECT_FALSE(f.write(next, t));
        EXPECT_EQ(test::readFile(savePath(docs)), oldText);
        EXPECT_FALSE(fs::exists(docs / "Woolhaven" / "dat.file.tmp"));
        EXPECT_TRUE(t.contains("the old file is kept"));
    }
}

TEST_F(InterruptedWrite, FailureAfterTheRenameLeavesTheNewFile) {
    SaveFile f(docs);
    f.setWriteHook([](SaveWriteStep s, size_t) { return s != SaveWriteStep::SyncFolder; });
    CapturingTrace t;
    EXPECT_TRUE(f.write(next, t));
    EXPECT_EQ(test::readFile(savePath(docs)), newText);
}

TEST_F(InterruptedWrite, AKillMidWriteLeavesAHalfTempFileThatNothingReads) {
    // A process killed while writing leaves part of the temporary file and the old file.
    test::writeFile(docs / "Woolhaven" / "dat.file.tmp", newText.substr(0, newText.size() / 3));
    SaveFile f(docs);
    CapturingTrace t;
    const auto read = f.read(t);
    ASSERT_EQ(read.status, SaveFile::ReadStatus::Read);
    EXPECT_EQ(read.record->avail, 4);
    // The next write replaces the leftover and the file.
    EXPECT_TRUE(f.write(next, t));
    EXPECT_EQ(test::readFile(savePath(docs)), newText);
    EXPECT_FALSE(fs::exists(docs / "Woolhaven" / "dat.file.tmp"));
}

}  // namespace
}  // namespace wh
