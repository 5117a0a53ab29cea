// The one reader of files the game did not write: regular files only, up to their bound, and
// nothing that blocks. Each case runs under the harness's time limit.

#include "runtime/device/small_file.h"

#include <gtest/gtest.h>

#include "tests/support/hostile_files.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBound = 4 * kKiB;

TEST(SmallFile, ReadsRegularFilesUpToTheBoundAndNamesWhatItRefuses) {
    test::ScratchDir dir("wh-small-file");
    const fs::path file = dir.path / "file";
    const std::string whole(kBound, 'x');
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> make;
        std::string outcome;  // the bytes read, or the start of the fault
    };
    std::vector<Case> cases = {
        {"a file of exactly the bound", [&](const fs::path& p) { test::writeFile(p, whole); },
         whole},
        {"nothing", [](const fs::path&) {}, "is missing"},
        {"a link that leads nowhere",
         [&](const fs::path& p) {
             fs::create_directories(p.parent_path());
             fs::create_symlink(dir.path / "gone", p);
         },
         "is missing"},
    };
    for (const test::HostileFile& h : test::hostileFiles(kBound))
        cases.push_back({h.what, h.make, h.fault});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path);
        c.make(file);
        const auto read = test::textFromChild([&] {
            const SmallFile f = readSmallFile(file, kBound);
            return f.status == SmallFile::Status::Read ? f.bytes : fileFault(f, kBound);
        });
        if (!read) {
            ADD_FAILURE() << "hung or crashed";
            continue;
        }
        EXPECT_EQ(read->substr(0, c.outcome.size()), c.outcome);
    }
}

TEST(SmallFile, TheStartOfAFileIsReadUnderTheSameBound) {
    test::ScratchDir dir("wh-small-file-start");
    const fs::path file = dir.path / "file";
    test::writeFile(file, "0123456789");
    SmallFile start = readFileStart(file, kBound, 4);
    EXPECT_EQ(start.status, SmallFile::Status::Read);
    EXPECT_EQ(start.bytes, "0123");
    EXPECT_EQ(readFileStart(file, kBound, 100).bytes, "0123456789");
    // Only the start would be read, but the file is past the bound.
    test::makeSparse(file, 4ULL << 30);
    start = readFileStart(file, kBound, 4);
    EXPECT_EQ(start.status, SmallFile::Status::TooLarge);
    EXPECT_EQ(fileFault(start, kBound), "is larger than 4 KiB");
}

}  // namespace
}  // namespace wh
