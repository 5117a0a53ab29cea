// The frame cache with the renderer's own drawing: the frame's corner lands on pixel (0, 0).

#include <gtest/gtest.h>

#include "runtime/display/shape.h"
#include "scene/scene.h"
#include "tests/scene/scene_fakes.h"

namespace wh {
namespace {

// The rectangle lies away from the origin on both axes, so a drawing that is not shifted by its
// corner would miss the image: at factor 2 it spans x from -20 to -4, all left of pixel 0.
TEST(CacheElementsDrawing, TheFrameFillsItsImageFromTheTopLeftPixel) {
    test::FakeLibrary library;
    library.symbols["Red_IDL"] = [] {
        auto instance = std::make_unique<Clip>();
        auto clip = std::make_unique<Clip>();
        clip->name = "clip";
        Clip::FrameContent frame;
        frame.push_back(Shape::rectangle(-10, 4, 8, 6, Paint::solid(0xFFFF0000u)));
        clip->addFrame(std::move(frame));
        Clip::FrameContent top;
        top.push_back(std::move(clip));
        instance->addFrame(std::move(top));
        return instance;
    };
    Scene scene(SceneOptions::level(), 2.0);  // the renderer's drawing by default
    FrameCache cache = scene.CacheElements("Red_IDL", library);
    ASSERT_EQ(cache.borders.size(), 1u);
    // The border keeps the scaled corner, which the image itself no longer shows.
    EXPECT_EQ(cache.borders[0], (Rect{-20, 8, 16, 12}));
    const BitmapData& image = *cache.bitmapdata[0];
    ASSERT_EQ(image.width(), 16);
    ASSERT_EQ(image.height(), 12);
    // The first pixel, the last and the middle: a shift of one whole pixel either way would leave
    // a corner unpainted.
    for (auto [px, py] : std::vector<std::pair<int, int>>{{0, 0}, {15, 11}, {8, 6}}) {
        EXPECT_EQ(image.getPixel32(px, py), 0xFFFF0000u) << px << "," << py;
    }
}

}  // namespace
}  // namespace wh
