// Maps are drawn into one bitmap at the display factor: at the largest screen the game draws
// (factor 8) every map must still fit the bitmap bound, or that screen could not show it.

#include <gtest/gtest.h>

#include "tools/pkgcheck/checker.h"

namespace wh {
namespace {

TEST(MapSize, EveryMapFitsOneBitmapAtTheLargestScreen) {
    struct Case {
        double width, height;
        bool fits;
    };
    const Case cases[] = {
        {1440, 640, true},    // the home map
        {1000, 640, true},    // level 1
        {2048, 2048, true},   // 16384 x 16384 pixels: exactly the bound
        {2049, 2048, false},  // one unit more
        {4096, 1100, false},
    };
    for (const Case& c : cases) {
        pkgcheck::Report report;
        pkgcheck::checkMapAtLargestScreen("p: ", c.width, c.height, report);
        EXPECT_EQ(report.count(pkgcheck::Severity::Error), c.fits ? 0 : 1)
            << c.width << "x" << c.height;
        if (!c.fits) {
            EXPECT_NE(
                report.findings()[0].text.find("largest screen the game supports (4096 x 2560"),
                std::string::npos)
                << report.findings()[0].text;
        }
    }
}

}  // namespace
}  // namespace wh
