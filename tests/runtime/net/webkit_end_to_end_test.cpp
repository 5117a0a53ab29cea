#include <gtest/gtest.h>

#include <string>

#include "tests/support/command_output.h"
#include "tests/support/on_path.h"

namespace wh {
namespace {

// The real WebKit views, run under a virtual X server.
TEST(WebKitEndToEnd, ViewsUnderXvfb) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const test::CommandRun run =
        test::runCommand("xvfb-run -a -s '-screen 0 1024x768x24' env SDL_AUDIODRIVER=dummy '" +
                         std::string(WH_WEBKIT_E2E) + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 3 tests"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace wh
