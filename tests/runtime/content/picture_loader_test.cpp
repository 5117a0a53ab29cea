/*
 * Drives PackagePictureLoader over a small package folder on disk. load() returns a picture at
 * once, still loading, and its outcome waits until deliver() runs, which leaves the caller time to
 * set onInit in between. The tests therefore load, set a listener and then deliver. A failure
 * reaches both the picture's error() and the loader's failure report, which the fixture gathers in
 * a list.
 */
#include "runtime/content/picture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// A package folder holding the JPEG reader's stripes picture (24 x 16) as art/map.jpg, files
// that are no pictures, and a secret beside the package.
class Pictures : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(scratch.path / "pkg" / "art");
        fs::copy_file(fs::path(WH_SOURCE_DIR) / "tests/runtime/render/data/stripes.jpg",
                      scratch.path / "pkg" / "art" / "map.jpg");
        std::ofstream(scratch.path / "pkg" / "notes.jpg") << "not a picture";
        std::ofstream(scratch.path / "pkg" / "art" / "map.gif") << "GIF89a";
        // This file exists, so the refusal of "../secret.jpg" cannot be put down to a missing
        // file.
        std::ofstream(scratch.path / "secret.jpg") << "outside";
        loader.setFailureReport([this](const std::string& e) { failures.push_back(e); });
    }
    // Must be declared ahead of the loader, whose initialiser reads scratch.path.
    test::ScratchDir scratch{"wh-pictures"};
    PackagePictureLoader loader{scratch.path / "pkg"};
    std::vector<std::string> failures;
};

TEST_F(Pictures, APictureReportsItsInitialisationAtTheNextDelivery) {
    auto picture = loader.load("art/map.jpg");
    int heard = 0;
    picture->onInit = [&] {
        ++heard;
        EXPECT_EQ(picture->width(), 24);  // the size is known when the report comes
    };
    EXPECT_EQ(picture->status(), Picture::Status::Loading);
    EXPECT_EQ(picture->width(), 0);
    EXPECT_EQ(heard, 0);  // never from inside load()
    loader.deliver();
    EXPECT_EQ(heard, 1);
    ASSERT_TRUE(picture->initialised());
    EXPECT_EQ(picture->height(), 16);
    ASSERT_NE(picture->bitmapData(), nullptr);
    EXPECT_FALSE(picture->bitmapData()->transparent());
    // A second delivery finds nothing waiting: the outcome is reported once.
    loader.deliver();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(failures.empty());

    picture->unload();
    EXPECT_EQ(picture->status(), Picture::Status::Unloaded);
    EXPECT_EQ(picture->bitmapData(), nullptr);
    EXPECT_EQ(picture->width(), 0);
}

TEST_F(Pictures, ALoadUnloadedOrDroppedBeforeItsDeliveryReportsNothing) {
    auto unloaded = loader.load("art/map.jpg");
    bool heard = false;
    unloaded->onInit = [&] { heard = true; };
    unloaded->unload();
    auto dropped = loader.load("art/map.jpg");
    // The caller's handle is gone before the delivery, which must cope with a picture nobody
    // holds.
    dropped.reset();
    auto quiet = loader.load("art/map.jpg");
    quiet->onInit = [&] { heard = true; };
    quiet->onInit = nullptr;  // stopped listening
    loader.deliver();
    EXPECT_FALSE(heard);
    EXPECT_EQ(unloaded->status(), Picture::Status::Unloaded);
    // Taking the listener away stops the report, not the load.
    EXPECT_TRUE(quiet->initialised());
    EXPECT_FALSE(loader.pending());
}

TEST_F(Pictures, PathsOutsideThePackageAndUnreadableFilesFailTheLoad) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"../secret.jpg", ".."},
        {"/etc/hostname", "relative"},
        {"art//map.jpg", "normalised"},
        {"art/none.jpg", "art/none.jpg"},
        {"notes.jpg", "not a JPEG"},
        {"art", "not a regular file"},
        {"art/map.gif", "not a picture file"},
    };
    for (const auto& [path, says] : cases) {
        // The fixture's list outlives each round of this loop; without clearing, the count of one
        // below would fail from the second case on.
        failures.clear();
        auto picture = loader.load(path);
        bool heard = false;
        picture->onInit = [&] { heard = true; };
        loader.deliver();
        EXPECT_FALSE(heard) << path;
        EXPECT_EQ(picture->status(), Picture::Status::Failed) << path;
        ASSERT_EQ(failures.size(), 1u) << path;
        EXPECT_NE(failures[0].find(says), std::string::npos) << path << ": " << failures[0];
        EXPECT_EQ(picture->error(), failures[0]);
    }
}

}  // namespace
}  // namespace wh
