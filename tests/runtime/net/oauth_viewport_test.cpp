#include <gtest/gtest.h>

#include <set>

#include "runtime/net/oauth.h"
#include "runtime/net/viewport.h"

namespace wh {
namespace {

TEST(OAuth, ChallengeIsTheS256OfTheVerifier) {
    // The worked example of RFC 7636, appendix B.
    EXPECT_EQ(pkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    EXPECT_EQ(base64Url("\xfb\xff"), "-_8");
    EXPECT_EQ(base64Url("abc"), "YWJj");
    EXPECT_EQ(base64Url("a"), "YQ");
}

TEST(OAuth, TokensAreLongAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const auto token = randomUrlToken(32);
        ASSERT_TRUE(token);
        EXPECT_EQ(token->size(), 43u);  // 32 bytes in base64url
        EXPECT_EQ(token->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                           "0123456789-_"),
                  std::string::npos);
        EXPECT_TRUE(seen.insert(*token).second);
    }
}

TEST(Viewport, StageUnitsBecomeWindowPixelsThroughTheStageOffset) {
    struct Case {
        FrameSize frame;
        Rect stage;
        PixelRect pixels;
    };
    const Case cases[] = {
        // The banners of Part-sized phones: the bottom-left strip of the window.
        {{480, 320}, {0, 270, 320, 50}, {0, 270, 320, 50}},
        {{800, 480}, {-160, 325, 480, 75}, {0, 405, 480, 75}},
        {{1280, 720}, {-400, 407, 720, 112.5}, {0, 607, 720, 113}},
        // A web panel at a marker.
        {{960, 640}, {100, 50, 680, 480}, {340, 210, 680, 480}},
        // Odd differences: the stage sits a rounded half pixel in.
        {{481, 321}, {0, 0, 10.5, 10.5}, {0, 0, 11, 11}},
        {{480, 320}, {5, 5, 0, 0}, {5, 5, 1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stageToWindowPixels(c.stage, c.frame), c.pixels)
            << c.frame.width << "x" << c.frame.height << " at " << c.stage.x << "," << c.stage.y;
    }
}

// In a window showing the frame scaled and letterboxed, the viewport is where it is drawn.
TEST(Viewport, StageUnitsFollowTheWindowsScaleAndBars) {
    struct Case {
        FrameSize frame, window;
        Rect stage;
        PixelRect pixels;
    };
    const Case cases[] = {
        {{480, 320}, {480, 320}, {0, 270, 320, 50}, {0, 270, 320, 50}},
        {{480, 320}, {1440, 960}, {0, 270, 320, 50}, {0, 810, 960, 150}},
        {{480, 320}, {1000, 500}, {0, 270, 320, 50}, {125, 422, 500, 78}},  // bars at the sides
        {{1280, 720}, {1920, 1200}, {-400, 407, 720, 112.5}, {0, 971, 1080, 168}},
        {{1280, 720}, {992, 558}, {-400, 407, 720, 112.5}, {0, 470, 558, 88}},  // scaled down
    };
    for (const auto& c : cases) {
        const WindowGeometry g{Letterbox(c.frame, c.window), stageOffset(c.frame), {}};
        EXPECT_EQ(stageToWindowPixels(c.stage, g), c.pixels)
            << c.window.width << "x" << c.window.height << " at " << c.stage.x << "," << c.stage.y;
    }
}

}  // namespace
}  // namespace wh
