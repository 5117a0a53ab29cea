#include <gtest/gtest.h>

#include "tests/support/command_output.h"
#include "tests/support/on_path.h"

namespace wh {
namespace {

#ifdef WH_BANNER_CLICK
// The banner's clicks on the real WebKit views, run under a virtual X server.
TEST(BannerUnderXvfb, Clicks) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    test::expectPassesUnderXvfb(WH_BANNER_CLICK, 1);
}
#endif

}  // namespace
}  // namespace wh
