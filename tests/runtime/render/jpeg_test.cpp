/*
 * Checks the JPEG reader from both sides: a good picture read through readJpeg must come back
 * opaque, with the right size and colours, and damaged bytes given to decodeJpeg must yield null
 * and an explanation. Failure shows as a null result plus text in the error string, which has to
 * name the source. bytesOf loads the good picture so that the damaged variants can be cut from
 * valid data.
 */
#include "runtime/render/jpeg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/runtime/render/pixels.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// data/stripes.jpg (made by `python3 tools/legacy/jpeg_writer.py stripes.jpg`): red, green and
// blue stripes 8 pixels wide over a white band, 24 x 16 pixels, chroma halved both ways.
const fs::path kStripes = fs::path(WH_TEST_DATA) / "stripes.jpg";

std::vector<unsigned char> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Jpeg, ReadsAPictureOpaqueWithItsSizeAndColours) {
    std::string error;
    auto image = readJpeg(kStripes, error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_FALSE(image->transparent());
    ASSERT_EQ(image->width(), 24);
    ASSERT_EQ(image->height(), 16);
    struct Sample {
        int x, y;
        uint32_t colour;
    };
    // The points keep clear of the stripe edges, where shared chroma mixes neighbouring colours: x
    // 3, 12 and 20 lie inside columns 0-7, 8-15 and 16-23. The tolerance of 14 per channel allows
    // for lossy coding.
    for (const Sample& s : {Sample{3, 5, 0xFFDC281E}, Sample{12, 5, 0xFF28AA3C},
                            Sample{20, 5, 0xFF1E3CC8}, Sample{12, 14, 0xFFFAFAFA}}) {
        EXPECT_TRUE(test::near(image->getPixel32(s.x, s.y), s.colour, 14))
            << s.x << "," << s.y << ": " << std::hex << image->getPixel32(s.x, s.y);
    }
}

TEST(Jpeg, RefusesWhatIsNoReadablePicture) {
    const std::vector<unsigned char> whole = bytesOf(kStripes);
    ASSERT_GT(whole.size(), 200u);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    std::vector<unsigned char> scrambled = whole;
    // Bytes 0 and 1, the JPEG start marker, are kept, so the data still passes for a JPEG and has
    // to fail later, with the other message.
    for (size_t i = 2; i < 120; ++i) scrambled[i] = static_cast<unsigned char>(i * 37);
    const std::vector<Case> cases = {
        {"empty", {}, "not a JPEG picture"},
        {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "not a JPEG picture"},
        {"only the header", std::vector<unsigned char>(whole.begin(), whole.begin() + 20),
         "cannot be read"},
        {"scrambled tables", scrambled, "cannot be read"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(decodeJpeg(c.bytes.data(), c.bytes.size(), "the bytes", error), nullptr)
            << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        // rfind limited to position 0 is a starts-with test.
        EXPECT_EQ(error.rfind("the bytes", 0), 0u) << error;
    }
}

TEST(Jpeg, AMissingFileIsNamedInTheError) {
    std::string error;
    EXPECT_EQ(readJpeg(fs::path(WH_TEST_DATA) / "no-such.jpg", error), nullptr);
    EXPECT_NE(error.find("no-such.jpg"), std::string::npos) << error;
}

}  // namespace
}  // namespace wh
