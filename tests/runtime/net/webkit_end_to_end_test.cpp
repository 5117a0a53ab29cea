#include <gtest/gtest.h>

#include "tests/support/command_output.h"
#include "tests/support/on_path.h"

namespace wh {
namespace {

// The real WebKit views, run under a virtual X server.
TEST(WebKitEndToEnd, ViewsUnderXvfb) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    test::expectPassesUnderXvfb(WH_WEBKIT_E2E, 4);
}

}  // namespace
}  // namespace wh
