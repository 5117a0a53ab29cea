// Child order, ownership and the clip timeline.

#include "runtime/display/container.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/display/bitmap_data.h"
#include "runtime/display/clip.h"

namespace wh {
namespace {

std::unique_ptr<DisplayObject> named(const std::string& n) {
    auto obj = std::make_unique<Container>();
    obj->name = n;
    return obj;
}

std::string order(const Container& c) {
    std::string out;
    for (const auto& child : c.children()) out += (out.empty() ? "" : ",") + child->name;
    return out;
}

TEST(Container, ChildOrderOps) {
    Container c;
    DisplayObject* a = c.addChild(named("a"));
    c.addChild(named("b"));
    c.addChildAt(named("c"), 0);
    c.addChildAt(named("d"), 99);  // clamped to the top
    c.addChildAt(named("e"), -5);  // clamped to the bottom
    EXPECT_EQ(order(c), "e,c,a,b,d");
    EXPECT_EQ(c.getChildIndex(a), 2);
    EXPECT_EQ(a->parent(), &c);

    c.setChildIndex(a, 100);
    EXPECT_EQ(order(c), "e,c,b,d,a");
    c.setChildIndex(a, -1);
    EXPECT_EQ(order(c), "a,e,c,b,d");
    c.setChildIndex(c.childAt(3), 1);
    EXPECT_EQ(order(c), "a,b,e,c,d");
    Container other;
    c.setChildIndex(&other, 0);  // not a child: nothing happens
    EXPECT_EQ(order(c), "a,b,e,c,d");
    EXPECT_EQ(c.childAt(5), nullptr);
    EXPECT_EQ(c.childAt(-1), nullptr);

    c.addChild(named("b"))->x = 7;
    EXPECT_EQ(c.getChildByName("b"), c.childAt(1));  // the bottom-most of the two
    EXPECT_EQ(c.getChildByName("zzz"), nullptr);

    std::unique_ptr<DisplayObject> taken = c.removeChild(a);
    ASSERT_EQ(taken.get(), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(c.getChildIndex(a), -1);
    EXPECT_EQ(c.removeChild(a), nullptr);
    EXPECT_EQ(c.removeChildAt(42), nullptr);
    EXPECT_EQ(order(c), "b,e,c,d,b");
    c.removeAllChildren();
    EXPECT_EQ(c.numChildren(), 0);
}

TEST(Container, ReparentingDetachesAndSelfInsertionIsRefused) {
    Container oldParent;
    Container newParent;
    auto* kid = static_cast<Container*>(oldParent.addChild(named("kid")));
    oldParent.addChild(named("stay"));
    // Whoever reparents hands over the pointer; the old parent lets go of its ownership.
    std::unique_ptr<DisplayObject> handle(kid);
    newParent.addChild(std::move(handle));
    EXPECT_EQ(kid->parent(), &newParent);
    EXPECT_EQ(order(oldParent), "stay");
    EXPECT_EQ(order(newParent), "kid");

    // Re-adding a child to its own parent moves it to the top.
    newParent.addChild(named("top"));
    newParent.addChild(std::unique_ptr<DisplayObject>(kid));
    EXPECT_EQ(order(newParent), "top,kid");

    auto* grandchild = kid->addChild(named("g"));
    (void)grandchild;
    EXPECT_THROW(kid->addChild(std::unique_ptr<DisplayObject>(kid)), std::invalid_argument);
    EXPECT_THROW(static_cast<Container*>(grandchild)->addChild(std::unique_ptr<DisplayObject>(kid)),
                 std::invalid_argument);
    EXPECT_EQ(kid->parent(), &newParent);
    EXPECT_EQ(order(*kid), "g");
}

Clip::FrameContent frameOf(std::initializer_list<const char*> names) {
    Clip::FrameContent f;
    for (const char* n : names) f.push_back(named(n));
    return f;
}

TEST(Clip, FrameSwitchingKeepsCodeAddedChildrenOnTop) {
    Clip clip;
    EXPECT_EQ(clip.currentFrame(), 0);
    clip.gotoFrame(3);  // no frames: nothing to show
    EXPECT_EQ(clip.currentFrame(), 0);

    clip.addFrame(frameOf({"f1a", "f1b"}));
    EXPECT_EQ(clip.currentFrame(), 1);  // shown at once
    EXPECT_EQ(order(clip), "f1a,f1b");
    clip.addFrame(frameOf({"f2"}));
    clip.addFrame(frameOf({}));
    EXPECT_EQ(clip.totalFrames(), 3);
    EXPECT_EQ(order(clip), "f1a,f1b");

    DisplayObject* f1a = clip.getChildByName("f1a");
    clip.addChild(named("code"));
    clip.addChildAt(named("under"), 0);  // code may put its child below the timeline's
    clip.gotoFrame(2);
    EXPECT_EQ(order(clip), "f2,under,code");
    EXPECT_EQ(f1a->parent(), nullptr);
    clip.gotoFrame(3);
    EXPECT_EQ(order(clip), "under,code");
    clip.gotoFrame(99);  // clamped
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.gotoFrame(-4);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(order(clip), "f1a,f1b,under,code");
    EXPECT_EQ(clip.getChildByName("f1a"), f1a);  // the very same object comes back
    EXPECT_EQ(f1a->parent(), &clip);

    // A timeline child taken away by code belongs to the taker and is not brought back.
    std::unique_ptr<DisplayObject> taken = clip.removeChild(clip.getChildByName("f1b"));
    clip.gotoFrame(2);
    clip.gotoFrame(1);
    EXPECT_EQ(order(clip), "f1a,under,code");
    EXPECT_EQ(taken->parent(), nullptr);

    // Taken out and put back by code, it is a code child from then on and stays on frame 2.
    DisplayObject* again = clip.addChild(std::move(taken));
    clip.gotoFrame(2);
    EXPECT_EQ(order(clip), "f2,under,code,f1b");
    EXPECT_EQ(again->parent(), &clip);
    clip.gotoFrame(1);

    // Moving a timeline child to another parent likewise.
    Container elsewhere;
    elsewhere.addChild(std::unique_ptr<DisplayObject>(f1a));
    clip.gotoFrame(2);
    clip.gotoFrame(1);
    EXPECT_EQ(order(clip), "under,code,f1b");
    EXPECT_EQ(order(elsewhere), "f1a");

    // Put straight back without a frame change in between: a code child as well.
    Clip quick;
    quick.addFrame(frameOf({"t"}));
    quick.addFrame(frameOf({}));
    quick.addChild(quick.removeChildAt(0));
    quick.gotoFrame(2);
    EXPECT_EQ(order(quick), "t");
}

// Counts live instances to see that every object is destroyed exactly once.
struct Counted : Container {
    static inline int alive = 0;
    static inline int destroyed = 0;
    Counted() { ++alive; }
    ~Counted() override {
        --alive;
        ++destroyed;
        EXPECT_EQ(parent(), nullptr);  // a dying child never sees a half-destroyed parent
    }
};

Clip::FrameContent countedFrame(int n) {
    Clip::FrameContent f;
    for (int i = 0; i < n; ++i) f.push_back(std::make_unique<Counted>());
    return f;
}

TEST(Clip, DestroysEveryObjectOnceWhicheverFrameIsShown) {
    Counted::alive = Counted::destroyed = 0;
    {
        auto clip = std::make_unique<Clip>();
        clip->addFrame(countedFrame(2));
        auto nested = std::make_unique<Clip>();
        nested->addFrame(countedFrame(1));
        nested->addFrame(countedFrame(3));
        Clip::FrameContent second;
        second.push_back(std::move(nested));
        clip->addFrame(std::move(second));
        clip->addChild(std::make_unique<Counted>());
        clip->gotoFrame(2);
        static_cast<Clip*>(clip->childAt(0))->gotoFrame(2);
        clip->gotoFrame(1);
        EXPECT_EQ(Counted::destroyed, 0);  // switching frames destroys nothing
        EXPECT_EQ(Counted::alive, 7);
        std::unique_ptr<DisplayObject> kept = clip->removeChildAt(0);
        clip.reset();
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(Counted::destroyed, 6);
    }
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(Counted::destroyed, 7);
}

TEST(BitmapData, FillsPixelsAndDispose) {
    BitmapData clear(3, 2);
    EXPECT_EQ(clear.getPixel32(2, 1), 0u);
    clear.setPixel32(2, 1, 0x80402010);  // premultiplied, stored as given
    EXPECT_EQ(clear.getPixel32(2, 1), 0x80402010u);
    EXPECT_EQ(clear.getPixel32(3, 0), 0u);
    EXPECT_EQ(clear.getPixel32(-1, 0), 0u);
    clear.setPixel32(5, 5, 1);  // outside: ignored

    BitmapData opaque(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);
    opaque.fill(0x00ABCDEF);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEFu);
    EXPECT_EQ(opaque.stride(), 8);

    opaque.dispose();
    EXPECT_TRUE(opaque.disposed());
    EXPECT_EQ(opaque.width(), 0);
    EXPECT_EQ(opaque.height(), 0);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0u);
    opaque.setPixel32(0, 0, 1);
    opaque.fill(1);

    EXPECT_THROW(BitmapData(-1, 4), std::invalid_argument);
    EXPECT_THROW(BitmapData(1 << 20, 1 << 20), std::invalid_argument);
}

}  // namespace
}  // namespace wh
