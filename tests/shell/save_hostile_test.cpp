// The save file under hostile conditions: a save folder prepared as a careless user, a crash or
// an attacker could leave it, a game killed in the middle of saving, and two games on one
// folder. Every case runs the real save code (the start-up read, then a save) in a child
// process that the test kills if it has not finished within a few seconds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <limits>
#include <random>

#include "fakes.h"
#include "shell/save_file.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"

namespace wh {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What is at a path, without following a link: "file:<bytes>", "link:<target>", "folder",
// "other" or "none".
std::string snapshot(const fs::path& p) {
    std::error_code ec;
    const auto status = fs::symlink_status(p, ec);
    switch (status.type()) {
        case fs::file_type::regular:
            return "file:" + test::readFile(p);
        case fs::file_type::symlink:
            return "link:" + fs::read_symlink(p, ec).string();
        case fs::file_type::directory:
            return "folder";
        case fs::file_type::not_found:
            return "none";
        default:
            return "other";
    }
}

std::vector<fs::path> entriesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The permission bits of the file a name leads to.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// The record a save in these tests writes: told apart from the defaults by its score.
constexpr int kSavedScore = 4242;

// The record in the file, as the next start would take it (nothing past the reader's bound).
std::optional<SaveRecord> recordIn(const fs::path& file) {
    const std::string text = test::readFile(file);
    if (text.size() > kSaveFileLimit) return std::nullopt;
    const auto json = Json::parse(text, nullptr, false);
    std::string fault;
    return json.is_discarded() ? std::nullopt : fromJson(json, fault);
}

// A valid record whose unknown key "extra" holds `depth` nested lists (the record itself is the
// outermost level, so the deepest list is at depth + 1).
std::string recordWithNesting(int depth) {
    std::string text = toJson(buildDefaultRecord({})).dump();
    text.pop_back();  // the closing brace
    return text + ",\"extra\":" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

// A valid record of the build's fields whose unknown key "extra" pads the file to `bytes`.
std::string recordOfSize(std::size_t bytes) {
    std::string text = saveFileText(buildDefaultRecord({}));
    text.pop_back();  // the line end
    text.pop_back();  // the closing brace
    text += ",\"extra\":\"\"}\n";
    text.insert(text.size() - 3, std::string(bytes - text.size(), 'x'));
    return text;
}

std::string recordWith(const std::function<void(Json&)>& change) {
    Json j = toJson(buildDefaultRecord({}));
    change(j);
    return j.dump();
}

class HostileSaveFolder : public ::testing::Test {
  public:
    void SetUp() override {
        root = test::freshFolder();
        docs = root / "docs";
        folder = docs / "Woolhaven";
        file = folder / "dat.file";
        outside = root / "outside";
        sentinel = outside / "sentinel";
        fs::create_directories(folder);
        test::writeFile(sentinel, "a file of the user's that no save may touch\n");
    }
    // Snapshot of everything outside the save folder that a case may not change.
    std::string outsideState() const {
        std::string s;
        for (const auto& e : fs::recursive_directory_iterator(outside))
            s += e.path().string() + "=" + snapshot(e.path()) + "\n";
        return s;
    }
    fs::path root, docs, folder, file, outside, sentinel;
};

enum class Outcome {
    Kept,            // the save file is as it was and nothing was set aside
    SetAside,        // its old content is aside, byte for byte, and a new record is in place
    Written,         // the save file now holds the saved record
    WrittenThrough,  // it is still the link, and the file it leads to holds the saved record
};

struct HostileCase {
    const char* what;
    std::function<void(HostileSaveFolder&)> prepare;
    Outcome outcome;
    const char* traced;  // part of a trace line the case must give ("" for none)
    std::function<void(SaveFile&)> adjust = {};
    bool unprivileged = false;  // run as a user that file permissions bind
};

// The start-up read and one save, as the shell does them: the record read, or the defaults when
// there is none, completed as every start does and saved with kSavedScore. Trace lines go to
// `traceFile`.
int startAndSave(const fs::path& docs, const fs::path& traceFile,
                 const std::function<void(SaveFile&)>& adjust) {
    CapturingTrace trace;
    {
        SaveFile save(docs);
        if (adjust) adjust(save);
        SaveFile::ReadResult read = save.read(trace);
        SaveRecord record = read.record ? *read.record : buildDefaultRecord({});
        completeRecord(record, {}, "mobile");
        record.score = kSavedScore;
        save.write(record, trace);
    }
    std::ofstream out(traceFile);
    for (const auto& line : trace.lines()) out << line << "\n";
    return 0;
}

// Gives the tree to the unprivileged user when the tests run as root, and becomes that user in
// the child, so that a read-only folder is read-only.
constexpr uid_t kNobody = 65534;
constexpr int kCannotDropPrivileges = 3;
void handOver(const fs::path& root) {
    if (::geteuid() != 0) return;
    for (const auto& e : fs::recursive_directory_iterator(root))
        ::lchown(e.path().c_str(), kNobody, kNobody);
    ::lchown(root.c_str(), kNobody, kNobody);
}
bool becomeUnprivileged() {
    if (::geteuid() != 0) return true;
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

TEST_F(HostileSaveFolder, EveryCaseKeepsSetsAsideOrWritesAndTouchesNothingOutside) {
    const std::string valid = toJson(buildDefaultRecord({})).dump();
    auto setAsideNamesTaken = [](int count) {
        return [count](HostileSaveFolder& f) {
            test::writeFile(f.file, "damaged");
            test::writeFile(f.folder / "dat.file.bad-STAMP", "older damage 1");
            for (int i = 2; i <= count; ++i)
                test::writeFile(f.folder / ("dat.file.bad-STAMP-" + std::to_string(i)),
                                "older damage " + std::to_string(i));
        };
    };
    auto fixedStamp = [](SaveFile& s) { s.setStamp([] { return std::string("STAMP"); }); };

    const std::vector<HostileCase> cases = {
        {"a valid record", [&](auto& f) { test::writeFile(f.file, valid); }, Outcome::Written, ""},
        {"no file yet", [](auto&) {}, Outcome::Written, ""},
        // Unknown fields nested deeply: the limit is 32 levels.
        {"nesting at the limit", [](auto& f) { test::writeFile(f.file, recordWithNesting(31)); },
         Outcome::Written, ""},
        {"nesting one past the limit",
         [](auto& f) { test::writeFile(f.file, recordWithNesting(32)); }, Outcome::SetAside,
         "deeper than 32"},
        {"an unknown key holding 70 000 nested lists",
         [](auto& f) { test::writeFile(f.file, recordWithNesting(70000)); }, Outcome::SetAside,
         "deeper than 32"},
        {"an unknown key holding 100 000 nested lists",
         [](auto& f) { test::writeFile(f.file, recordWithNesting(100000)); }, Outcome::SetAside,
         "deeper than 32"},
        {"larger than 1 MiB",
         [](auto& f) {
             test::writeFile(f.file, recordWith([](Json& j) {
                                 j["extra"] = std::string(kSaveFileLimit, 'x');
                             }));
         },
         Outcome::SetAside, "larger than 1024 KiB"},
        // Geometry no renderer can draw: the map bitmap alone would be out of range.
        {"the record a 8192x8192 device profile stored",
         [](auto& f) {
             test::writeFile(f.file, recordWith([](Json& j) {
                                 j["screenW"] = 8192;
                                 j["screenH"] = 8192;
                                 j["scales"] = 25.6;
                             }));
         },
         Outcome::SetAside, "screenW is out of range"},
        {"scales 17",
         [](auto& f) { test::writeFile(f.file, recordWith([](Json& j) { j["scales"] = 17; })); },
         Outcome::SetAside, "scales is out of range"},
        // The old fixed temporary name, planted.
        {"dat.file.tmp a link to a file outside",
         [&](auto& f) {
             test::writeFile(f.file, valid);
             fs::create_symlink(f.sentinel, f.folder / "dat.file.tmp");
         },
         Outcome::Written, ""},
        {"dat.file.tmp a folder",
         [&](auto& f) {
             test::writeFile(f.file, valid);
             fs::create_directories(f.folder / "dat.file.tmp" / "inside");
         },
         Outcome::Written, ""},
        // A lock this game cannot take safely: it saves nothing, as when another game holds it.
        {"dat.file.lock a link to a file outside",
         [&](auto& f) {
             test::writeFile(f.file, valid);
             fs::create_symlink(f.sentinel, f.folder / "dat.file.lock");
         },
         Outcome::Kept, "this game runs without saving"},
        {"dat.file.lock a folder",
         [&](auto& f) {
             test::writeFile(f.file, valid);
             fs::create_directories(f.folder / "dat.file.lock");
         },
         Outcome::Kept, "cannot take the lock"},
        {"dat.file.lock a pipe",
         [&](auto& f) {
             test::writeFile(f.file, valid);
             ASSERT_EQ(::mkfifo((f.folder / "dat.file.lock").c_str(), 0600), 0);
         },
         Outcome::Kept, "cannot take the lock"},
        // The build writes no control or platform; the first save adds them. Unknown fields
        // that would take the record past the bound are left out, so the next start reads it.
        {"a record one byte short of 1 MiB, without control and platform",
         [](auto& f) { test::writeFile(f.file, recordOfSize(kSaveFileLimit - 1)); },
         Outcome::Written, "are left out of"},
        // Things that are no save file.
        {"a link to /dev/zero", [](auto& f) { fs::create_symlink("/dev/zero", f.file); },
         Outcome::SetAside, "not a regular file"},
        {"a link to /dev/urandom", [](auto& f) { fs::create_symlink("/dev/urandom", f.file); },
         Outcome::SetAside, "not a regular file"},
        {"a pipe", [](auto& f) { ASSERT_EQ(::mkfifo(f.file.c_str(), 0600), 0); }, Outcome::SetAside,
         "not a regular file"},
        {"a folder", [](auto& f) { fs::create_directories(f.file / "inside"); }, Outcome::SetAside,
         "is a folder, not a save file"},
        {"a link that leads nowhere",
         [](auto& f) { fs::create_symlink(f.outside / "gone", f.file); }, Outcome::SetAside,
         "leads to no file"},
        {"a link to a system file outside", [](auto& f) { fs::create_symlink(f.sentinel, f.file); },
         Outcome::SetAside, "is not JSON"},
        // A link the player made to keep the save elsewhere, readable by others: it stays so.
        {"a link to a save record elsewhere of mode 0644",
         [&](auto& f) {
             test::writeFile(f.root / "elsewhere" / "my.save", valid);
             ::chmod((f.root / "elsewhere" / "my.save").c_str(), 0644);
             fs::create_symlink(f.root / "elsewhere" / "my.save", f.file);
         },
         Outcome::WrittenThrough, ""},
        // Damaged files of one second: none is ever overwritten.
        {"999 damaged files of the same second", setAsideNamesTaken(999), Outcome::SetAside,
         "dat.file.bad-STAMP-1000", fixedStamp},
        {"every set-aside name of the second taken", setAsideNamesTaken(kSetAsideNames),
         Outcome::Kept, "runs without saving", fixedStamp},
        // Broken disks and folders.
        {"a full disk", [&](auto& f) { test::writeFile(f.file, valid); }, Outcome::Kept,
         "the old file is kept",
         [](SaveFile& s) {
             s.setWriteHook(
                 [](SaveWriteStep step, size_t) { return step != SaveWriteStep::Write; });
         }},
        {"a file where the folder should be",
         [](auto& f) {
             fs::remove_all(f.folder);
             test::writeFile(f.folder, "not a folder");
         },
         Outcome::Kept, "nothing is saved yet"},
        {"a read-only folder",
         [&](auto& f) {
             test::writeFile(f.file, valid);
             fs::permissions(f.folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         Outcome::Kept,
         "the old file is kept",
         {},
         true},
    };

    // Each case on its own: a failed assertion ends only its case.
    auto check = [&](const HostileCase& c) {
        SetUp();  // a fresh folder for every case
        c.prepare(*this);
        const std::string before = snapshot(file);
        struct stat held {};
        const bool heldFile = ::stat(file.c_str(), &held) == 0 && S_ISREG(held.st_mode);
        const std::string outsideBefore = outsideState();
        const auto asideBefore = entriesStartingWith(folder, "dat.file.bad-");
        std::map<fs::path, std::string> asideContent;
        for (const auto& p : asideBefore) asideContent[p] = snapshot(p);
        const fs::path traceFile = root / "trace.txt";
        if (c.unprivileged) handOver(root);

        const test::ChildEnd end = test::runInChild([&] {
            if (c.unprivileged && !becomeUnprivileged()) return kCannotDropPrivileges;
            return startAndSave(docs, traceFile, c.adjust);
        });
        ASSERT_TRUE(end.finished) << "hung";
        if (end.exitCode == kCannotDropPrivileges) {
            std::cout << "[ skipped  ] " << c.what << ": cannot run as an unprivileged user here\n";
            fs::permissions(folder, fs::perms::owner_all);
            return;
        }
        ASSERT_EQ(end.exitCode, 0);
        if (c.unprivileged) fs::permissions(folder, fs::perms::owner_all);
        const std::string traced = test::readFile(traceFile);

        EXPECT_EQ(outsideState(), outsideBefore) << "something outside the save folder changed";
        EXPECT_EQ(snapshot(sentinel).substr(0, 5), "file:");
        EXPECT_NE(traced.find(c.traced), std::string::npos) << traced;
        // No temporary file is left, and no set-aside file older than this start is changed.
        if (fs::is_directory(folder)) {
            EXPECT_TRUE(entriesStartingWith(folder, "dat.file.tmp-").empty());
        }
        for (const auto& [p, content] : asideContent) EXPECT_EQ(snapshot(p), content) << p;
        std::vector<fs::path> aside;
        if (fs::is_directory(folder)) {
            for (const auto& p : entriesStartingWith(folder, "dat.file.bad-"))
                if (!asideContent.count(p)) aside.push_back(p);
        }

        switch (c.outcome) {
            case Outcome::Kept:
                EXPECT_EQ(snapshot(file), before);
                EXPECT_TRUE(aside.empty());
                break;
            case Outcome::SetAside: {
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(snapshot(aside[0]), before);
                EXPECT_NE(traced.find("set aside as"), std::string::npos) << traced;
                auto saved = recordIn(file);
                ASSERT_TRUE(saved) << snapshot(file).substr(0, 80);
                EXPECT_EQ(saved->score, kSavedScore);
                EXPECT_EQ(saved->avail, 1);  // the defaults
                break;
            }
            case Outcome::Written: {
                EXPECT_TRUE(aside.empty());
                EXPECT_EQ(snapshot(file).substr(0, 5), "file:");
                if (heldFile) {
                    EXPECT_EQ(modeOf(file), held.st_mode & 0777);
                }
                auto saved = recordIn(file);
                ASSERT_TRUE(saved);
                EXPECT_EQ(saved->score, kSavedScore);
                break;
            }
            case Outcome::WrittenThrough: {
                EXPECT_TRUE(aside.empty());
                EXPECT_EQ(snapshot(file), before);
                auto saved = recordIn(fs::read_symlink(file));
                ASSERT_TRUE(saved);
                EXPECT_EQ(modeOf(file), held.st_mode & 0777);  // the file it leads to
                EXPECT_EQ(saved->score, kSavedScore);
                EXPECT_TRUE(entriesStartingWith(root / "elsewhere", "my.save.tmp-").empty());
                break;
            }
        }
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
}

// Unknown fields are written back compactly: a save never grows the file, so repeated saves of
// a deeply nested (but allowed) record stay the size they were.
TEST_F(HostileSaveFolder, UnknownFieldsAreWrittenBackCompactly) {
    Json j = toJson(buildDefaultRecord({}));
    Json nested = Json::array({"leaf"});
    for (int i = 0; i < kSaveNestingLimit - 2; ++i) nested = Json::array({nested, i});
    j["extra"] = nested;
    const std::string indented = j.dump(1, '\t');
    test::writeFile(file, indented);
    CapturingTrace trace;
    for (int round = 0; round < 3; ++round) {
        SaveFile save(docs);
        auto read = save.read(trace);
        ASSERT_EQ(read.status, SaveFile::ReadStatus::Read) << read.fault;
        ASSERT_TRUE(save.write(*read.record, trace));
        EXPECT_LE(fs::file_size(file), j.dump().size() + 1);
        EXPECT_EQ(Json::parse(test::readFile(file))["extra"], nested);
    }
}

// The writer never makes a record its reader refuses: the widest record the game can hold,
// its unknown fields padding it to exactly the bound, is read back whole; one byte more and the
// unknown fields are left out (traced), the rest read back whole.
TEST_F(HostileSaveFolder, TheLargestRecordTheWriterMakesIsReadBackWhole) {
    SaveRecord widest = buildDefaultRecord({});
    constexpr int kMost = std::numeric_limits<int>::max();
    widest.avail = kLevelCount;
    widest.score = kMost;
    widest.trivia.clear();
    for (int i = kTriviaBankSize - 1; i >= 0; --i) widest.trivia.push_back(i);
    for (LevelRecord& level : widest.level) level = {kMost, true, kMost, Json::object()};
    widest.centerX = -(kLargestScreenWidth - 1.0000000000000002);
    widest.centerY = -(kLargestScreenHeight - 1.0000000000000002);
    widest.screenW = kLargestScreenWidth;
    widest.screenH = kLargestScreenHeight;
    widest.scales = 7.999999999999999;
    const std::string escaped(kSaveTextLimit, '\x01');  // six bytes each once written
    widest.cpu = escaped;
    widest.control = ControlMode::touch;
    widest.platform = escaped;
    widest.uid = escaped;
    widest.view = ViewRect{-1.2345678901234567e-300, 1.2345678901234567e+300,
                           -2.2250738585072014e-308, 1.7976931348623157e+308};
    widest.extra["pad"] = "";
    const std::size_t known = saveFileText(widest).size();
    ASSERT_LT(known, kSaveFileLimit / 16);  // the known fields always fit, many times over

    for (const std::size_t past : {0, 1}) {
        SCOPED_TRACE(past ? "one byte past the bound" : "exactly the bound");
        SaveRecord record = widest;
        record.extra["pad"] = std::string(kSaveFileLimit - known + past, 'x');
        CapturingTrace trace;
        {
            SaveFile save(docs);
            ASSERT_EQ(save.read(trace).status, SaveFile::ReadStatus::Missing);
            ASSERT_TRUE(save.write(record, trace));
        }
        SaveFile next(docs);
        const auto read = next.read(trace);
        ASSERT_EQ(read.status, SaveFile::ReadStatus::Read) << read.fault;
        if (past) {
            EXPECT_EQ(fs::file_size(file), known - std::string(R"(,"pad":"")").size());
            EXPECT_TRUE(trace.contains("the fields this game does not know are left out"));
            record.extra = Json::object();
        } else {
            EXPECT_EQ(fs::file_size(file), kSaveFileLimit);
        }
        EXPECT_EQ(toJson(*read.record), toJson(record));
        fs::remove(file);
    }
}

// A game without a documents folder reads nothing, saves nothing and writes nowhere else (not
// into the folder it was started from).
TEST(SaveFileWithoutDocuments, RunsWithoutSavingAndSaysSo) {
    CapturingTrace trace;
    SaveFile save({});
    EXPECT_FALSE(save.exists());
    EXPECT_EQ(save.read(trace).status, SaveFile::ReadStatus::Missing);
    EXPECT_FALSE(save.write(buildDefaultRecord({}), trace));
    EXPECT_FALSE(save.saving());
    EXPECT_TRUE(trace.contains("no documents folder"));
    EXPECT_FALSE(fs::exists("Woolhaven"));
}

// A child saves in a loop and is killed at random moments (fixed seed, bounded rounds): the
// file is always one of the records written, whole, and the next start reads it.
TEST_F(HostileSaveFolder, KillsDuringSavesAlwaysLeaveAWrittenRecord) {
    auto recordNumber = [](int i) {
        SaveRecord r = buildDefaultRecord({});
        r.avail = 1 + i % kLevelCount;
        r.score = 1000 + i;
        r.levelRecord(1 + i % kLevelCount)->clock = 100 + i;
        return r;
    };
    {
        CapturingTrace trace;
        SaveFile first(docs);
        ASSERT_TRUE(first.write(recordNumber(0), trace));
    }
    std::mt19937 random(13);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    constexpr int kRounds = 150;
    int next = 1, cutShort = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int from = next;
        const pid_t child = test::startChild([&] {
            CapturingTrace trace;
            SaveFile save(docs);
            for (int i = from;; ++i) save.write(recordNumber(i), trace);
            return 0;
        });
        ASSERT_GT(child, 0);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        const test::ChildEnd end = test::waitForChild(child, std::chrono::seconds(5));
        ASSERT_TRUE(end.finished);
        if (!entriesStartingWith(folder, "dat.file.tmp-").empty()) ++cutShort;

        const std::string text = test::readFile(file);
        auto record = recordIn(file);
        ASSERT_TRUE(record) << text.substr(0, 120);
        const int i = record->score - 1000;
        ASSERT_GE(i, 0);
        ASSERT_TRUE(i == 0 || i >= from - 1) << i;
        EXPECT_EQ(text, saveFileText(recordNumber(i)));
        next = std::max(next, i + 1);

        CapturingTrace trace;
        SaveFile restart(docs);  // takes the lock and clears what the kill left
        EXPECT_EQ(restart.read(trace).status, SaveFile::ReadStatus::Read);
        EXPECT_TRUE(entriesStartingWith(folder, "dat.file.tmp-").empty());
    }
    // Figures for the record: how many kills landed in the middle of a write.
    std::cout << "[ figures  ] " << kRounds << " kills, " << cutShort
              << " in the middle of a write, " << next - 1 << " records written\n";
}

// Two games on one documents folder: the second says so and runs without saving; the first
// goes on saving; once it has ended a new game saves again.
TEST_F(HostileSaveFolder, ASecondGameRunsWithoutSaving) {
    test::ShellRig first({}, docs);
    Shell& one = first.start();
    one.mydat().avail = 7;
    ASSERT_TRUE(one.writeSave());
    const std::string saved = test::readFile(file);

    {
        test::ShellRig second({}, docs);
        Shell& two = second.start();
        EXPECT_TRUE(second.trace.contains("another Woolhaven game is running"));
        EXPECT_EQ(two.mydat().avail, 7);  // it reads the progress
        two.mydat().avail = 9;
        EXPECT_FALSE(two.writeSave());
        EXPECT_FALSE(two.savePending());
        EXPECT_EQ(test::readFile(file), saved);
        EXPECT_EQ(second.loader.lastPath(), "ressources/intro");  // and plays on
    }
    one.mydat().avail = 8;
    EXPECT_TRUE(one.writeSave());
    EXPECT_EQ(recordIn(file)->avail, 8);

    // A file the second game finds damaged stays where it is, untouched, for the first game.
    test::writeFile(file, "damaged");
    {
        CapturingTrace trace;
        SaveFile second(docs);
        const auto read = second.read(trace);
        EXPECT_EQ(read.status, SaveFile::ReadStatus::SetAside);
        EXPECT_TRUE(read.setAsideAs.empty());
        EXPECT_EQ(test::readFile(file), "damaged");
        EXPECT_TRUE(entriesStartingWith(folder, "dat.file.bad-").empty());
        EXPECT_TRUE(trace.contains("it stays where it is"));
    }

    first.shell.reset();
    test::ShellRig third({}, docs);
    Shell& three = third.start();
    EXPECT_FALSE(third.trace.contains("another"));
    three.mydat().avail = 10;
    EXPECT_TRUE(three.writeSave());
    EXPECT_EQ(recordIn(file)->avail, 10);
}

// The lock is held by a process, not by one object: a second process is refused as well, even
// while the first one writes in a loop.
TEST_F(HostileSaveFolder, AnotherProcessHoldingTheFolderKeepsThisOneFromSaving) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = test::startChild([&] {
        CapturingTrace trace;
        SaveFile save(docs);
        save.write(buildDefaultRecord({}), trace);
        ::write(ready[1], "r", 1);
        for (int i = 0;; ++i) {
            SaveRecord r = buildDefaultRecord({});
            r.score = 10 + i;
            save.write(r, trace);
        }
        return 0;
    });
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    CapturingTrace trace;
    {
        SaveFile save(docs);
        const auto read = save.read(trace);
        EXPECT_EQ(read.status, SaveFile::ReadStatus::Read);  // always a whole record
        SaveRecord mine = buildDefaultRecord({});
        mine.score = kSavedScore;
        EXPECT_FALSE(save.write(mine, trace));
        EXPECT_FALSE(save.saving());
    }
    ::kill(other, SIGKILL);
    test::waitForChild(other, std::chrono::seconds(5));
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_TRUE(trace.contains("another Woolhaven game is running"));
    EXPECT_NE(recordIn(file)->score, kSavedScore);
}

}  // namespace
}  // namespace wh
