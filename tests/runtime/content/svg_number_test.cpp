// Numbers of attributes: each reads as the double nearest to what is written, whichever way the
// reader converts it, and out-of-range values are refused.

#include "runtime/content/svg_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace wh::svg {
namespace {

// The C library's conversion (correctly rounded in the "C" locale) is the reference.
double nearest(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

TEST(SvgNumberTest, ReadsTheNearestDouble) {
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    const char* cases[] = {
        "0", "-0", "7", "0.1", "-0.3", ".5", "5.", "3.14159", "123456.789e-3", "1e-22", "1e-23",
        "12e-23", "0.000000000000000000000000001", "999999999.99999999", "2.2250738585072014e-308",
        // Digits up to the largest integer a double holds exactly, and past it, where they round.
        "9007199254740992e-9", "9007199254740993e-9", "9007199254740995e-9",
        // Nineteen and twenty significant digits.
        "1234567890123456789e-12", "12345678901234567891e-13", "0.1234567890123456789",
        "0.00001234567890123456789012", "4.35000000000000000001", "100000000000000000000e-13"};
    for (const char* text : cases) {
        double v = -1;
        ASSERT_TRUE(parseNumber(text, v)) << text;
        EXPECT_EQ(v, nearest(text)) << text;
        EXPECT_EQ(std::signbit(v), std::signbit(nearest(text))) << text;
    }
    // Numbers as drawing programs write them: up to 17 digits, points anywhere, exponents.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 20);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (random() % 4 == 0) text += "e" + std::to_string(static_cast<int>(random() % 40) - 28);
        double v = 0;
        const double expected = nearest(text);
        if (std::abs(expected) > 1e9) {
            EXPECT_FALSE(parseNumber(text, v)) << text;
            continue;
        }
        ASSERT_TRUE(parseNumber(text, v)) << text;
        ASSERT_EQ(v, expected) << text;
    }
}

TEST(SvgNumberTest, RefusesWhatIsNoNumberOrTooLarge) {
    for (const char* text : {"", ".", "-", "e5", "1e", "1x", "1e999", "2e9", "-1e10", "1 2"}) {
        double v = 0;
        EXPECT_FALSE(parseNumber(text, v)) << text;
    }
}

}  // namespace
}  // namespace wh::svg
