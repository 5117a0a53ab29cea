#include <gtest/gtest.h>

#include <string>

#include "tests/support/command_output.h"
#include "tests/support/on_path.h"

namespace wh {
namespace {

#ifdef WH_BANNER_CLICK
// The banner's clicks on the real WebKit views, run under a virtual X server.
TEST(BannerUnderXvfb, Clicks) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const test::CommandRun run =
        test::runCommand("xvfb-run -a -s '-screen 0 1024x768x24' env SDL_AUDIODRIVER=dummy '" +
                         std::string(WH_BANNER_CLICK) + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}
#endif

}  // namespace
}  // namespace wh
