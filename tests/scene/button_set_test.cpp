// The armed-button set on its own, as the trivia screen will use it: no map, no level.

#include "scene/button_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wh::test {
namespace {

PointerEvent press(PointerEvent::Source source,
                   PointerEvent::Kind kind = PointerEvent::Kind::Down) {
    PointerEvent e;
    e.kind = kind;
    e.source = source;
    return e;
}

struct Buttons {
    Actor a{"Large_", FormSpec{}};
    Actor b{"Large_", FormSpec{}};
    std::vector<std::string> words;  // the words the reaction saw, with BTN_rec at that moment
    std::optional<PointerEvent::Source> only;
    ButtonSet set{[this](Actor&, const std::string& word) {
                      words.push_back(word + "/" + set.BTN_rec().value_or("none"));
                  },
                  [this] { return only; }};
    Buttons() {
        a.name = "btn_a";
        b.name = "btn_play_2";
    }
};

TEST(ButtonSet, ArmsDisarmsAndRearmsTheListedButtons) {
    Buttons t;
    t.set.keep({&t.a, &t.b});
    EXPECT_FALSE(t.a.onPointer);  // listed, not armed
    t.set.Listeners_Set(t.set.Listeners());
    ASSERT_TRUE(t.a.onPointer);
    t.set.Listeners_Clear(false);
    EXPECT_FALSE(t.b.onPointer);
    EXPECT_EQ(t.set.Listeners(), (std::vector<Actor*>{&t.a, &t.b}));  // kept for a resume
    t.set.Listeners_Set(t.set.Listeners());
    EXPECT_TRUE(t.b.onPointer);
    t.set.Listeners_Set({&t.b});
    EXPECT_FALSE(t.a.onPointer);
    t.set.Listeners_Clear(true);
    EXPECT_FALSE(t.b.onPointer);
    EXPECT_TRUE(t.set.Listeners().empty());
}

TEST(ButtonSet, APressRestartsTheButtonRecordsItsWordAndReacts) {
    Buttons t;
    t.set.Listeners_Set({&t.a, &t.b});
    t.b.current = 3;
    t.b.playhead = -1;
    t.b.onPointer(press(PointerEvent::Source::Touch, PointerEvent::Kind::Move));
    EXPECT_TRUE(t.words.empty());  // only a press down counts
    t.b.onPointer(press(PointerEvent::Source::Mouse));
    EXPECT_EQ(t.b.current, 0);
    EXPECT_EQ(t.b.playhead, 1);
    EXPECT_EQ(t.words, std::vector<std::string>{"play/play"});
    t.a.onPointer(press(PointerEvent::Source::Touch));  // a later press overwrites the record
    EXPECT_EQ(t.set.takeRecord(), "a");
    EXPECT_FALSE(t.set.BTN_rec().has_value());
    EXPECT_FALSE(t.set.takeRecord().has_value());
}

TEST(ButtonSet, TakesPressesOnlyFromTheSourceAskedAtArming) {
    Buttons t;
    t.only = PointerEvent::Source::Touch;
    t.set.Listeners_Set({&t.a});
    t.only = PointerEvent::Source::Mouse;  // asked again only at the next arming
    t.a.onPointer(press(PointerEvent::Source::Mouse));
    EXPECT_TRUE(t.words.empty());
    t.a.onPointer(press(PointerEvent::Source::Touch));
    EXPECT_EQ(t.words.size(), 1u);
    t.set.Listeners_Set(t.set.Listeners());
    t.a.onPointer(press(PointerEvent::Source::Touch));
    EXPECT_EQ(t.words.size(), 1u);
}

}  // namespace
}  // namespace wh::test
