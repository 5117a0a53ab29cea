// The intro's flip-book: capture of the logo's frames, the frame shown after each tick, and the
// release of every captured frame at the end.

#include "shell/intro_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/screen_registry.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"
#include "runtime/display/shape.h"

namespace wh {
namespace {

// Colours are written as 0xAARRGGBB; the leading FF makes each one opaque, matching what
// getPixel32 returns for the captured images.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGreen = 0xFF00FF00;

// A logo of `count` frames. Frame i holds a white bar (5 + i + 0.6) units wide and 3 high at the
// origin, and a green unit square at (0, 9): so frame i's image is 5 + i by 10 pixels, white at
// the top, black where nothing is drawn, green near the bottom.
std::unique_ptr<Clip> makeLogo(int count) {
    auto logo = std::make_unique<Clip>();
    logo->name = "logo";
    for (int i = 0; i < count; ++i) {
        Clip::FrameContent frame;
        // The extra 0.6 separates cutting off from rounding: frame 0 is 5.6 wide and must give 5
        // pixels, where rounding would give 6. The growing width also lets a test tell which frame
        // an image came from.
        frame.push_back(Shape::rectangle(0, 0, 5 + i + 0.6, 3, Paint::solid(kWhite)));
        frame.push_back(Shape::rectangle(0, 9, 1, 1, Paint::solid(kGreen)));
        logo->addFrame(std::move(frame));
    }
    return logo;
}

// The logo becomes a child of the intro, but start() is left to the caller, so a test can still
// add other children before the capture.
std::unique_ptr<IntroScreen> introWith(std::unique_ptr<Clip> logo) {
    auto intro = std::make_unique<IntroScreen>();
    intro->addChild(std::move(logo));
    return intro;
}

// Indices of the captured bitmaps that are visible.
std::vector<int> shownIndices(const IntroScreen& intro) {
    // All visible indices are returned, not just the first, so comparing with a one-element list
    // also proves that no second image is showing.
    std::vector<int> shown;
    for (size_t i = 0; i < intro.BM().size(); ++i) {
        if (intro.BM()[i]->visible) shown.push_back(static_cast<int>(i));
    }
    return shown;
}

TEST(IntroScreen, ShowsTheFrameOfEachTickAndHoldsTheLast) {
    struct Case {
        int logoFrames;
        int shownAtEnd;  // index shown after the 64th tick
    };
    // The index at the end is the smaller of 64 and the last frame's index: 10 frames stop at 9,
    // while 100 stop at 64. With the opening image, 64 ticks can show at most 65 different frames.
    const Case cases[] = {{1, 0}, {10, 9}, {64, 63}, {65, 64}, {100, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE("logo of " + std::to_string(c.logoFrames) + " frames");
        auto intro = introWith(makeLogo(c.logoFrames));
        intro->start();
        EXPECT_EQ(intro->APPSTATE, AppState::INTRO);
        EXPECT_EQ(intro->frames, 64);
        EXPECT_EQ(intro->current, 0);
        // Every logo frame is captured, even those the ticks never reach, as with the logo of 100
        // frames.
        ASSERT_EQ(static_cast<int>(intro->BM().size()), c.logoFrames);
        ASSERT_EQ(static_cast<int>(intro->BMD().size()), c.logoFrames);
        EXPECT_EQ(intro->getChildByName("logo"), nullptr) << "the logo is dropped after capture";
        EXPECT_EQ(shownIndices(*intro), std::vector<int>{0});

        // The shell steps the intro while current is below frames.
        int ticks = 0;
        while (intro->current < intro->frames) {
            intro->Engine();
            ++ticks;
            // Being an ASSERT, this leaves the test at once if a tick fails to advance the count,
            // so the loop cannot run for ever.
            ASSERT_EQ(intro->current, ticks);
            // After tick n the image at index n shows, until the frames run out. With 10 frames,
            // tick 9 shows index 9 and tick 10 still shows 9.
            ASSERT_EQ(shownIndices(*intro), std::vector<int>{std::min(ticks, c.logoFrames - 1)})
                << "after tick " << ticks;
        }
        EXPECT_EQ(ticks, 64);
        EXPECT_EQ(shownIndices(*intro), std::vector<int>{c.shownAtEnd});
    }
}

TEST(IntroScreen, CapturesEachFrameOpaqueAtItsWholePixelSizeWhereTheLogoStood) {
    auto logo = makeLogo(3);
    logo->x = 12.7;
    // A negative fraction tells the two ways of dropping it apart: cutting toward zero gives -3,
    // rounding down would give -4.
    logo->y = -3.2;
    auto intro = introWith(std::move(logo));
    intro->start();

    EXPECT_EQ(intro->xplace, 12);
    EXPECT_EQ(intro->yplace, -3);  // whole part, toward zero
    ASSERT_EQ(intro->BMD().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("frame index " + std::to_string(i));
        const BitmapData& image = *intro->BMD()[i];
        EXPECT_EQ(image.width(), 5 + i);
        EXPECT_EQ(image.height(), 10);
        EXPECT_FALSE(image.transparent());
        EXPECT_EQ(image.getPixel32(0, 0), kWhite);
        // Column 4 + i is the last one of frame i's image, for example column 6 of the 7 pixels of
        // frame 2. An image taken from an earlier frame would not reach it.
        EXPECT_EQ(image.getPixel32(4 + i, 1), kWhite) << "the frame's own bar reaches here";
        // Row 6 lies below the bar, which fills rows 0 to 2, and above the green square in row 9.
        EXPECT_EQ(image.getPixel32(2, 6), kBlack) << "undrawn pixels are opaque black";
        EXPECT_EQ(image.getPixel32(0, 9), kGreen);

        const Bitmap& shown = *intro->BM()[i];
        // The bitmap on the stage and the BMD list share one image object, so disposing of it
        // through either affects both.
        EXPECT_EQ(shown.bitmapData.get(), intro->BMD()[i].get());
        EXPECT_EQ(shown.x, 12);
        EXPECT_EQ(shown.y, -3);
        // Stacked in frame order, each above the one before.
        EXPECT_EQ(intro->getChildIndex(&shown), i);
    }
}

TEST(IntroScreen, AnEmptyLogoFrameGetsAOnePixelImage) {
    auto logo = makeLogo(1);
    // The second frame has no content and so no extent to size an image from; it must still get an
    // image, or the indices would no longer match the logo's frames.
    logo->addFrame({});
    auto intro = introWith(std::move(logo));
    intro->start();
    ASSERT_EQ(intro->BMD().size(), 2u);
    EXPECT_EQ(intro->BMD()[1]->width(), 1);
    EXPECT_EQ(intro->BMD()[1]->height(), 1);
    EXPECT_EQ(intro->BMD()[1]->getPixel32(0, 0), kBlack);
}

TEST(IntroScreen, EndReleasesEveryCapturedFrameAndKeepsTheRestOfTheStage) {
    auto intro = introWith(makeLogo(10));
    auto backdrop = Shape::rectangle(0, 0, 480, 320, Paint::solid(kBlack));
    backdrop->name = "backdrop";
    // Index 0 puts the backdrop beneath the logo, as a child that the capture and the release must
    // both leave alone.
    intro->addChildAt(std::move(backdrop), 0);
    intro->start();
    // Stopping after 5 of 64 ticks checks the release part of the way through, with a middle image
    // showing.
    for (int i = 0; i < 5; ++i) intro->Engine();

    // Copying the list of shared pointers keeps the images alive after End() empties the intro's
    // own list, so they can still be asked whether they were disposed.
    const std::vector<std::shared_ptr<BitmapData>> images = intro->BMD();
    ASSERT_EQ(images.size(), 10u);
    intro->End();

    for (const auto& image : images) EXPECT_TRUE(image->disposed());
    EXPECT_TRUE(intro->BM().empty());
    EXPECT_TRUE(intro->BMD().empty());
    ASSERT_EQ(intro->numChildren(), 1);
    EXPECT_EQ(intro->childAt(0)->name, "backdrop");

    // Ending again, or a late tick, finds nothing to touch.
    intro->End();
    intro->Engine();
    EXPECT_EQ(intro->numChildren(), 1);
}

TEST(IntroScreen, WithoutALogoOnlyCountsItsTicks) {
    IntroScreen intro;
    intro.start();
    EXPECT_EQ(intro.APPSTATE, AppState::INTRO);
    EXPECT_TRUE(intro.BM().empty());
    // The count must go up even with nothing to show, because the shell waits for current to reach
    // frames and would otherwise never leave the intro.
    for (int i = 0; i < 64; ++i) intro.Engine();
    EXPECT_EQ(intro.current, 64);
    intro.End();
}

TEST(IntroScreen, StartsOnlyOnce) {
    auto intro = introWith(makeLogo(4));
    intro->start();
    intro->Engine();
    // A second start must neither capture again nor rewind: the four images stay, and current
    // keeps the 1 it had from the tick before.
    intro->start();
    EXPECT_EQ(intro->BM().size(), 4u);
    EXPECT_EQ(intro->current, 1);
    EXPECT_EQ(shownIndices(*intro), std::vector<int>{1});
}

// ---- Made from a package through the screen registry ----

class IntroPackage : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id, seed and test name together keep test runs going on at the same time out of
        // each other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("wh_intro_test_" + std::to_string(::getpid()) + "_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name, so that only files written
        // by this test are loaded.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "intro");
        registerIntroScreen(screens_,
                            [this](const std::string& line) { reports_.push_back(line); });
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writes into the "intro" folder that SetUp makes; a file of the same name is replaced.
    void write(const std::string& file, const std::string& text) {
        std::ofstream(root_ / "intro" / file) << text;
    }
    // A package whose stage places the three-frame symbol `LogoMov` under `instanceName`.
    void writePackage(const std::string& instanceName) {
        write("package.json",
              R"({"screen": "IntroScreen", "stage": "stage.svg", "library": ["logo.svg"]})");
        // The instance name ends up in data-name, which is what decides whether the intro finds
        // its logo. The x and y of the placement come back later as xplace 40 and yplace 30.
        write("stage.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <use href="#LogoMov" data-name=")" +
                               instanceName + R"(" x="40" y="30"/>
</svg>)");
        // The three widths of 20, 30 and 40 make each captured image recognisable by its size.
        write("logo.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320">
  <defs><symbol id="LogoMov">
    <g data-frame="1"><rect x="0" y="0" width="20" height="10" fill="#ffffff"/></g>
    <g data-frame="2"><rect x="0" y="0" width="30" height="10" fill="#ffffff"/></g>
    <g data-frame="3"><rect x="0" y="0" width="40" height="10" fill="#ffffff"/></g>
  </symbol></defs>
</svg>)");
    }
    // A load error fails the test but does not stop it, so callers still have to check the
    // returned package for null.
    std::unique_ptr<Package> load() {
        std::vector<ContentError> errors;
        auto package = Package::load(root_, "intro", classes_, audio_, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        return package;
    }

    std::filesystem::path root_;
    ClassRegistry classes_;
    RecordingAudio audio_;
    ScreenRegistry screens_;
    std::vector<std::string> reports_;
};

TEST_F(IntroPackage, TheRegistryMakesTheIntroOfAPackageWithALogo) {
    writePackage("logo");
    auto package = load();
    ASSERT_TRUE(package);
    ASSERT_TRUE(screens_.has(package->screenClass()));
    std::unique_ptr<LoadedScreen> screen = screens_.make(package->screenClass(), *package);
    ASSERT_TRUE(screen);
    // The cast pointer only looks at the screen; the unique_ptr above keeps ownership and must
    // outlive its use.
    auto* intro = dynamic_cast<IntroScreen*>(screen.get());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->kind(), ScreenKind::Intro);
    intro->start();
    ASSERT_EQ(intro->BMD().size(), 3u);
    EXPECT_EQ(intro->xplace, 40);
    EXPECT_EQ(intro->yplace, 30);
    EXPECT_EQ(intro->BMD()[0]->width(), 20);
    EXPECT_EQ(intro->BMD()[2]->width(), 40);
    // The last pixel of the 40 by 10 image, which is white only if the whole third frame was
    // drawn.
    EXPECT_EQ(intro->BMD()[2]->getPixel32(39, 9), kWhite);
    intro->End();
    EXPECT_TRUE(reports_.empty());
}

TEST_F(IntroPackage, APackageWithoutALogoMakesNoScreenAndSaysWhy) {
    writePackage("emblem");
    auto package = load();
    ASSERT_TRUE(package);
    // An IntroScreen made directly copes without a logo, but the registered maker refuses: it
    // returns null and leaves one report that names the missing instance.
    EXPECT_EQ(screens_.make("IntroScreen", *package), nullptr);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find("\"logo\""), std::string::npos) << reports_[0];
}

// The game's own intro package: its screen captures a logo of at least 32 frames at design size.
TEST(GameIntroPackage, MakesAnIntroThatPlaysTheLogo) {
    ClassRegistry classes;
    RecordingAudio audio;
    ScreenRegistry screens;
    std::vector<std::string> reports;
    registerIntroScreen(screens, [&](const std::string& line) { reports.push_back(line); });
    std::vector<ContentError> errors;
    auto package = Package::load(std::filesystem::path(WH_SOURCE_DIR) / "ressources", "intro",
                                 classes, audio, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    ASSERT_TRUE(package);
    std::unique_ptr<LoadedScreen> screen = screens.make(package->screenClass(), *package);
    // Reports are turned into failures before the check for null, so the reason is printed even
    // when no screen was made.
    for (const auto& line : reports) ADD_FAILURE() << line;
    ASSERT_TRUE(screen);
    auto* intro = dynamic_cast<IntroScreen*>(screen.get());
    ASSERT_NE(intro, nullptr);
    intro->start();
    EXPECT_GE(intro->BMD().size(), 32u);
    // Each image has to fit the 480 by 320 stage; a smaller one is accepted, since an image is
    // only as large as what its frame draws.
    for (const auto& image : intro->BMD()) {
        EXPECT_LE(image->width(), 480);
        EXPECT_LE(image->height(), 320);
    }
    EXPECT_EQ(shownIndices(*intro), std::vector<int>{0});
    intro->End();
}

}  // namespace
}  // namespace wh
