#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/on_path.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

#ifdef WH_HOME_CLICK
// The desktop frame shown at 3x: a click where the play button is drawn reaches it.
TEST(HomeClick, AClickOnThePlayButtonAtThreeTimesReachesIt) {
    if (!test::onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const test::ScratchDir docs("wh-home-click");
    const std::string command =
        "xvfb-run -a -s '-screen 0 1920x1080x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "WOOLHAVEN_DEVICE= '" +
        std::string(WH_HOME_CLICK) + "' '" + docs.path.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}
#endif

}  // namespace
}  // namespace wh
