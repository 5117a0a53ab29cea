/*
 * Writes small images as PNG files and reads them back, checking that size, pixels and the
 * transparent flag survive, then provokes failures and checks that the message names the file. The
 * fixture makes a directory for the running test before its body and removes it with all its
 * contents afterwards. The reader signals failure with a null pointer and the writer with false,
 * and both explain it in the error string.
 */
#include "runtime/render/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/runtime/render/pixels.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

class Png : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this class do not delete each other's
        // files when they run side by side.
        dir_ = fs::temp_directory_path() /
               ("wh_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Png, TransparentImagesRoundTripWithTheirAlpha) {
    BitmapData image(5, 3);
    // No channel exceeds its alpha, as premultiplied colour requires. In 0x80400020 red is 64
    // under alpha 128: the straight value is about 128, and 128 * 128 / 255 gives 64 again.
    const uint32_t colours[] = {0xFFFF0000, 0x80400020, 0x00000000, 0xFF123456, 0x20101010};
    for (int x = 0; x < 5; ++x) image.setPixel32(x, 1, colours[x]);
    std::string error;
    ASSERT_TRUE(writePng(image, dir_ / "a.png", error)) << error;
    auto back = readPng(dir_ / "a.png", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_TRUE(back->transparent());
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    for (int x = 0; x < 5; ++x) {
        // Premultiplied values survive the file's straight alpha to within rounding.
        EXPECT_TRUE(test::near(back->getPixel32(x, 1), colours[x], 1))
            << x << ": " << std::hex << back->getPixel32(x, 1);
        // Row 0 was never painted, so any colour here would mean that rows were shifted or mixed
        // up.
        EXPECT_EQ(back->getPixel32(x, 0), 0u);
    }
}

TEST_F(Png, OpaqueImagesComeBackOpaque) {
    BitmapData image(2, 2, false, 0xFF204060);
    image.setPixel32(1, 1, 0xFFFFFFFF);
    std::string error;
    ASSERT_TRUE(writePng(image, dir_ / "o.png", error)) << error;
    auto back = readPng(dir_ / "o.png", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_FALSE(back->transparent());
    EXPECT_EQ(back->getPixel32(0, 0), 0xFF204060u);
    EXPECT_EQ(back->getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST_F(Png, FailuresNameTheFile) {
    std::string error;
    EXPECT_EQ(readPng(dir_ / "missing.png", error), nullptr);
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;

    { std::ofstream(dir_ / "junk.png") << "this is not a picture"; }
    // Emptied before the next call, so that the text found afterwards must come from that call.
    error.clear();
    EXPECT_EQ(readPng(dir_ / "junk.png", error), nullptr);
    EXPECT_NE(error.find("junk.png"), std::string::npos) << error;

    {
        // A header claiming 100000 x 100000 pixels is refused before anything is decoded.
        const unsigned char header[] = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                        13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xA0, 0, 1,
                                        0x86, 0xA0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is read.
        std::ofstream(dir_ / "huge.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(header), sizeof header);
    }
    error.clear();
    EXPECT_EQ(readPng(dir_ / "huge.png", error), nullptr);
    EXPECT_NE(error.find("huge.png"), std::string::npos) << error;
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    BitmapData image(2, 2);
    error.clear();
    // The parent directories do not exist, and the writer is expected to fail, not to create them.
    EXPECT_FALSE(writePng(image, dir_ / "no" / "such" / "dir.png", error));
    EXPECT_NE(error.find("dir.png"), std::string::npos) << error;

    image.dispose();
    error.clear();
    EXPECT_FALSE(writePng(image, dir_ / "disposed.png", error));
    EXPECT_NE(error.find("disposed.png"), std::string::npos) << error;
    // A refused image must not leave an empty or partial file behind.
    EXPECT_FALSE(fs::exists(dir_ / "disposed.png"));
}

}  // namespace
}  // namespace wh
