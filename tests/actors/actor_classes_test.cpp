/*
 * Checks the interface and scenery actors at two points: what create() leaves in their fields, and
 * what their handlers do. A table of expected values is run through a ClassRegistry, and the names
 * the registry reports are then held against the table, so the two have to agree in both
 * directions. Refusals are checked mainly through makeActor, which returns null and explains
 * itself in an error string. The handler tests skip init() and frame bitmaps: they set playhead
 * and current by hand, call a handler, then read the fields and the host's list of calls.
 */
#include "actors/actor_classes.h"

#include <gtest/gtest.h>

#include <set>

#include "actors/button.h"
#include "runtime/content/class_registry.h"
#include "tests/support/recording_host.h"

namespace wh {
namespace {

// One row is one class in one form, so a class with two forms needs two rows: Score_ takes presses
// as "button" but not as "icon".
struct ClassCase {
    const char* className;
    // Empty works for a class with a single form; Score_, which has several, refuses it in a later
    // test.
    const char* form;
    const char* prefix;
    PlayMode player;
    bool fixed;
    // Expected of both takesPresses and handCursor, so a row can only describe a class where the
    // two agree.
    bool pointer;
    bool hidden;
};

// The creation values of every interface and scenery class.
const std::vector<ClassCase> kClasses = {
    {"Back_", "", "Back_", PlayMode::pR, true, true, false},
    {"Book_", "", "Book_", PlayMode::pR, true, true, false},
    {"Invite", "", "Invite_", PlayMode::pR, true, true, false},
    {"Large_", "", "Large_", PlayMode::pR, true, true, false},
    {"Logo_", "", "Logo_", PlayMode::pR, true, true, false},
    {"Medium_", "", "Medium_", PlayMode::pR, true, true, false},
    {"Reset_", "", "Reset_", PlayMode::pR, true, true, false},
    {"Score_", "button", "Score_", PlayMode::pR, true, true, false},
    {"Score_", "icon", "Score_", PlayMode::rR, true, false, false},
    {"Small_", "", "Small_", PlayMode::pR, true, true, false},
    {"Nums_", "", "Nums_", PlayMode::rR, true, false, false},
    {"Numsmall_", "", "Numsmall_", PlayMode::rR, true, false, false},
    {"Action_", "", "Action_", PlayMode::rR, true, false, false},
    {"Clock_", "", "Clock_", PlayMode::rR, true, false, false},
    {"Denied_", "", "Denied_", PlayMode::rR, true, false, false},
    {"Gear_", "", "Gear_", PlayMode::rR, true, false, false},
    {"Pause_", "", "Pause_", PlayMode::rR, true, false, false},
    {"PauseBG_", "", "PauseBG_", PlayMode::rR, true, false, false},
    {"ScoreBG_", "", "ScoreBG_", PlayMode::rR, true, false, false},
    {"Dpad_", "", "Dpad_", PlayMode::pR, true, false, true},
    {"Life_", "", "Life_", PlayMode::pR, true, false, false},
    {"Speaker_", "", "Speaker_", PlayMode::rA, false, true, false},
    {"True_", "", "True_", PlayMode::pA, true, false, false},
    {"False_", "", "False_", PlayMode::pA, true, false, false},
    {"Screen_", "", "Screen_", PlayMode::pR, true, false, false},
    {"Board_", "", "Board_", PlayMode::rR, false, false, false},
    {"Bush1_", "", "Bush1_", PlayMode::rR, false, false, false},
    {"Bush2_", "", "Bush2_", PlayMode::rR, false, false, false},
    {"Home_", "", "Home_", PlayMode::rR, false, false, false},
    {"Levels_", "", "Levels_", PlayMode::rR, false, false, false},
    {"Log_", "", "Log_", PlayMode::rR, false, false, false},
    {"Peg_", "", "Peg_", PlayMode::rR, false, false, false},
    {"Rock1_", "", "Rock1_", PlayMode::rR, false, false, false},
    {"Rock2_", "", "Rock2_", PlayMode::rR, false, false, false},
    {"Rock3_", "", "Rock3_", PlayMode::rR, false, false, false},
    {"Shroom_", "", "Shroom_", PlayMode::rR, false, false, false},
    {"Sign_", "", "Sign_", PlayMode::rR, false, false, false},
    {"Tree1_", "", "Tree1_", PlayMode::rR, false, false, false},
    {"Tree2_", "", "Tree2_", PlayMode::rR, false, false, false},
    {"Youtube_", "", "Youtube_", PlayMode::rR, false, false, false},
};

TEST(ActorClasses, CreationValuesThroughTheClassRegistry) {
    ClassRegistry registry;
    registerActorClasses(registry);
    // Holds names, not rows, so the two Score_ rows count once. The loop at the end looks up the
    // registry's names here, which makes a newly registered class fail until it has a row.
    std::set<std::string> covered;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(std::string(c.className) + " " + c.form);
        covered.insert(c.className);
        std::unique_ptr<Clip> made = registry.make({"Sym", c.className, c.form, nullptr});
        // make() hands back a Clip, while the fields checked below belong to Actor. The assertion
        // ends the whole test on null, later rows included, because the pointer is dereferenced
        // next.
        auto* actor = dynamic_cast<Actor*>(made.get());
        ASSERT_NE(actor, nullptr);
        actor->create();
        EXPECT_EQ(actor->prefix, c.prefix);
        EXPECT_EQ(actor->mob, 0);
        EXPECT_EQ(actor->player, c.player);
        EXPECT_EQ(actor->Fixed, c.fixed);
        EXPECT_EQ(actor->takesPresses, c.pointer);
        EXPECT_EQ(actor->handCursor, c.pointer);
        EXPECT_EQ(actor->visible, !c.hidden);
        EXPECT_EQ(actor->busy, 0);
        // No bitmaps were added and init(), which fills direct, has not run, so all of these must
        // still be empty after create().
        EXPECT_TRUE(actor->IDL.empty() && actor->HRT.empty() && actor->DIE.empty() &&
                    actor->WIN.empty() && actor->direct.empty());
    }
    // Every registered class is in the table above.
    for (const std::string& name : registry.classNames())
        EXPECT_TRUE(covered.contains(name)) << name;
}

// The calls share one error string, so each search looks for words that belong to its own refusal.
TEST(ActorClasses, FormsTheClassLacksAreRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(makeActor({"Score_", "Score_", "", nullptr}, error), nullptr);
    EXPECT_NE(error.find("several forms"), std::string::npos) << error;
    // Back_ has just the unnamed form, so a named one is refused and quoted back.
    EXPECT_EQ(makeActor({"Back_", "Back_", "fast", nullptr}, error), nullptr);
    EXPECT_NE(error.find("no form \"fast\""), std::string::npos) << error;
    EXPECT_EQ(makeActor({"Score_", "Score_", "big", nullptr}, error), nullptr);
    EXPECT_NE(error.find("\"button\", \"icon\""), std::string::npos) << error;
    // The symbol is Wolfy and the class Wolfy_, so finding the underscore shows that the message
    // names the class and not just the symbol.
    EXPECT_EQ(makeActor({"Wolfy", "Wolfy_", "", nullptr}, error), nullptr);
    EXPECT_NE(error.find("Wolfy_"), std::string::npos) << error;

    ClassRegistry registry;
    registerActorClasses(registry);
    // Through the registry the same request yields only null, with no error string for the caller
    // to read.
    EXPECT_EQ(registry.make({"Back_", "Back_", "fast", nullptr}), nullptr);
}

TEST(ActorClasses, BindingSettingsReachTheFormAndOnesNoFormHasAreRefused) {
    std::string error;
    // A nested pair whose first item is text becomes a JSON object, here with the one key
    // newStepOnDrop.
    auto actor =
        makeActor({"Tree1_", "Tree1_", "", nlohmann::json{{"newStepOnDrop", false}}}, error);
    ASSERT_NE(actor, nullptr);
    EXPECT_FALSE(actor->form().newStepOnDrop);

    // This key lacks the second "s" of dropsSheep, so it must be refused by name rather than
    // ignored.
    EXPECT_EQ(makeActor({"Tree1_", "Tree1_", "", nlohmann::json{{"dropSheep", true}}}, error),
              nullptr);
    EXPECT_NE(error.find("symbol Tree1_: no setting \"dropSheep\""), std::string::npos) << error;
    // The key is known this time, but 1 is a number and is not converted to true.
    EXPECT_EQ(makeActor({"Tree1_", "Tree1_", "", nlohmann::json{{"dropsSheep", 1}}}, error),
              nullptr);
    EXPECT_NE(error.find("\"dropsSheep\" must be true or false"), std::string::npos) << error;
}

// Starts a play as a screen does, and steps it by hand: the handlers are what matter here.
TEST(InterfaceHandlers, ButtonsStopAndReportTheirRelease) {
    test::RecordingHost host;
    std::string error;
    for (const char* name : {"Back_", "Large_", "Small_", "Invite"}) {
        auto button = makeActor({name, name, "", nullptr}, error);
        // The random source may be null because init(), which throws without one, is not called.
        button->attach(&host, nullptr);
        // The playhead is set running first, so the 0 expected below has to come from
        // hit_release().
        button->playhead = -1;
        button->current = 1;
        button->hit_release();
        EXPECT_EQ(button->playhead, 0);
    }
    EXPECT_EQ(host.calls, (std::vector<std::string>(4, "BTN_end")));

    // Emptied so that the next check sees the icon's calls alone. The form decides here: the same
    // class reports its release as "button" and stays silent as "icon".
    host.calls.clear();
    auto icon = makeActor({"Score_", "Score_", "icon", nullptr}, error);
    icon->attach(&host, nullptr);
    icon->hit_release();
    EXPECT_TRUE(host.calls.empty());
    auto homeButton = makeActor({"Score_", "Score_", "button", nullptr}, error);
    homeButton->attach(&host, nullptr);
    homeButton->hit_release();
    EXPECT_EQ(host.calls, std::vector<std::string>{"BTN_end"});
}

TEST(InterfaceHandlers, LifePulseAndTouchPadStop) {
    std::string error;
    auto life = makeActor({"Life_", "Life_", "", nullptr}, error);
    // Starts away from frame 1, so the check after hit_hero() proves that the pulse was restarted
    // and not merely continued.
    life->current = 3;
    life->playhead = -1;
    life->hit_hero();
    EXPECT_EQ(life->current, 1);
    EXPECT_EQ(life->playhead, 1);
    life->hit_release();
    EXPECT_EQ(life->playhead, 0);
    EXPECT_EQ(life->current, 1);

    auto pad = makeActor({"Dpad_", "Dpad_", "", nullptr}, error);
    pad->playhead = -1;
    pad->hit_release();
    EXPECT_EQ(pad->playhead, 0);
}

// The button is never attached, so hit_release() has no host to report to and must still stop the
// playhead.
TEST(InterfaceHandlers, ButtonWithoutAHostStillStops) {
    std::string error;
    auto button = makeActor({"Medium_", "Medium_", "", nullptr}, error);
    button->playhead = 1;
    button->hit_release();
    EXPECT_EQ(button->playhead, 0);
}

}  // namespace
}  // namespace wh
