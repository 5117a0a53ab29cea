/*
 * Checks how numbers are written onto rows of digit strips, each strip being an actor whose idle
 * frames are the digits and a blank. A row is built and initialised, a writer picks one frame per
 * strip, and the result is read back as text from the frames that are visible. Score-like numbers
 * are left-aligned and padded with blanks, while level numbers fill two strips with a leading
 * zero.
 */
#include "actors/digit_row.h"

#include <gtest/gtest.h>

#include "runtime/device/clock.h"
#include "tests/actors/actor_helpers.h"
#include "tests/actors/make_kind.h"

namespace wh {
namespace {

using test::addFrames;
using test::shownIndex;

// A row of digit strips after `init`, each showing digit 0.
struct Row {
    explicit Row(int n) {
        for (int i = 0; i < n; ++i) {
            auto strip = test::makeKind("Nums_");
            strip->create();
            addFrames(*strip, strip->IDL, 11);
            strip->attach(nullptr, &random);
            strip->init();
            strips.push_back(std::move(strip));
        }
    }
    std::vector<Actor*> row() const {
        std::vector<Actor*> r;
        for (const auto& s : strips) r.push_back(s.get());
        return r;
    }
    // The frames shown, digits as text and '_' for the blank frame.
    std::string shown() const {
        std::string out;
        for (const auto& s : strips) {
            const int i = shownIndex(s->IDL);
            // The blank is tested first, since adding its index to '0' would give a character that
            // is no digit. '?' stands for a strip with no frame shown (-1) or with more than one
            // (-2), so a frame left visible by mistake spoils the text.
            out += i == kBlankDigitFrame ? '_' : i < 0 ? '?' : static_cast<char>('0' + i);
        }
        return out;
    }
    ScriptedRandom random;
    std::vector<std::unique_ptr<Actor>> strips;
};

struct RowCase {
    int strips;
    int number;
    const char* shown;
};

class DigitRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(DigitRow, WritesLeftAlignedWithBlanks) {
    Row row(GetParam().strips);
    EXPECT_EQ(row.shown(), std::string(GetParam().strips, '0'));  // after init
    writeNumber(row.row(), 777777);  // something else first: the writer hides what was shown
    writeNumber(row.row(), GetParam().number);
    EXPECT_EQ(row.shown(), GetParam().shown);
    for (const auto& s : row.strips) EXPECT_EQ(s->playhead, 0);
}

// A number too long for its row keeps its leading digits, so 12345 on four strips reads "1234". A
// negative number is written as 0, so -25 reads "0___".
INSTANTIATE_TEST_SUITE_P(Numbers, DigitRow,
                         ::testing::Values(RowCase{4, 0, "0___"}, RowCase{4, 950, "950_"},
                                           RowCase{4, 6000, "6000"}, RowCase{4, 12345, "1234"},
                                           RowCase{6, 1, "1_____"}, RowCase{6, 123456, "123456"},
                                           RowCase{4, -25, "0___"}));

TEST(DigitRow, LevelNumberOnTwoStrips) {
    for (auto [level, shown] :
         std::vector<std::pair<int, std::string>>{{7, "07"}, {10, "10"}, {62, "62"}, {1, "01"}}) {
        Row row(2);
        writeLevelNumber(*row.strips[0], *row.strips[1], level);
        EXPECT_EQ(row.shown(), shown) << level;
    }
}

TEST(DigitRow, AStripWithoutTheFrameShowsNothingRatherThanAnotherFrame) {
    Row row(1);
    // An index outside the set must still hide the old frame and clear `visual`; the next valid
    // index then brings the strip back.
    row.strips[0]->showIdleFrame(-1);  // a spare-heart count below 0
    EXPECT_EQ(shownIndex(row.strips[0]->IDL), -1);
    EXPECT_EQ(row.strips[0]->visual, nullptr);
    row.strips[0]->showIdleFrame(1);
    EXPECT_EQ(shownIndex(row.strips[0]->IDL), 1);
}

}  // namespace
}  // namespace wh
