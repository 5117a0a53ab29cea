// The two legacy actor templates side by side: their classes' creation values and shared lists,
// the eight step records and their shuffle, the start step, frame and mirroring, the rounding of
// speeds at placement and the animation step's play modes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "legacy/legacy_classes.h"
#include "legacy/prototype_level_screen.h"
#include "legacy/prototype_menu_screen.h"
#include "runtime/content/class_registry.h"
#include "runtime/device/clock.h"
#include "tests/legacy/legacy_fixtures.h"

namespace wh {
namespace {

const std::vector<std::string> kDirections = {"D", "DR", "R", "UR", "U", "UL", "L", "DL"};

std::unique_ptr<DirectionActor> make(const char* className) {
    ClassRegistry registry;
    registerLegacyClasses(registry);
    ClassBinding binding;
    binding.symbol = "X";
    binding.className = className;
    std::unique_ptr<Clip> clip = registry.make(binding);
    auto* actor = dynamic_cast<DirectionActor*>(clip.get());
    if (!actor) return nullptr;
    clip.release();
    return std::unique_ptr<DirectionActor>(actor);
}

// Gives the actor's list of `key` n hidden frames.
void give(DirectionActor& actor, const char* key, int n) {
    for (int i = 0; i < n; ++i) {
        auto frame = std::make_unique<Bitmap>(std::make_shared<BitmapData>(2, 2));
        frame->visible = false;
        actor.list(std::string_view(key))->push_back(actor.addChild(std::move(frame)));
    }
}

TEST(LegacyTemplates, EachClassMakesItsPrefixSpeedPlayModeSharedListsAndPointerInput) {
    struct Row {
        const char* cls;
        const char* prefix;
        int mob;
        const char* player;
        std::vector<std::set<std::string>> lists;  // the directions that share each list
        bool hidden;
        bool presses;
    };
    const std::set<std::string> all(kDirections.begin(), kDirections.end());
    const std::vector<Row> rows = {
        {"ProtoHero",
         "Hero_",
         8,
         "rR",
         {{"D"}, {"U"}, {"UL", "UR"}, {"DL", "DR", "R", "L"}},
         false,
         false},
        {"ProtoSheep", "Sheep_", 6, "rR", {all}, false, false},
        {"ProtoWolf", "Wolf_", 7, "rR", {all}, false, false},
        {"ProtoCoin", "Coin_", 0, "rA", {all}, false, false},
        {"ProtoAction", "Action_", 0, "pA", {all}, true, true},
        {"ProtoGear", "Gear_", 0, "rR", {all}, true, true},
        {"ProtoDpad", "Dpad_", 0, "rR", {all}, true, false},
        {"ProtoBush1", "Bush1_", 0, "rR", {all}, false, false},
        {"ProtoBush2", "Bush2_", 0, "rR", {all}, false, false},
        {"ProtoGrass1", "Grass1_", 0, "rR", {all}, false, false},
        {"MenuBack", "Back_", 0, "pR", {all}, false, true},
        {"MenuLarge", "Large_", 0, "pR", {all}, false, true},
        {"MenuLogo", "Logo_", 0, "pR", {all}, false, true},
        {"MenuMedium", "Medium_", 0, "pR", {all}, false, true},
        {"MenuSmall", "Small_", 0, "pR", {all}, false, true},
        {"MenuSpeaker", "Speaker_", 0, "rA", {all}, false, true},
        {"MenuHomeIcon", "Home_", 0, "rR", {all}, false, false},
        {"MenuLevelsIcon", "Levels_", 0, "rR", {all}, false, false},
        {"MenuNums", "Nums_", 0, "rR", {all}, false, false},
        {"MenuWorld", "World_", 0, "rR", {all}, false, false},
        {"MenuBush2", "Bush2_", 0, "rR", {all}, false, false},
        {"MenuRock1", "Rock1_", 0, "rR", {all}, false, false},
        {"MenuShroom", "Shroom_", 0, "rR", {all}, false, false},
        {"MenuCloud", "Cloud_", 1, "rR", {all}, false, false},
        {"MenuDog",
         "Dog1_",
         2,
         "rR",
         {{"D", "DR", "R", "L", "DL"}, {"U", "UR", "UL"}},
         false,
         false},
        {"MenuSheep", "Sheep1_", 1, "rR", {all}, false, false},
    };
    EXPECT_EQ(legacyClassNames().size(), rows.size() + 2);  // and the prototype's two panels
    for (const Row& row : rows) {
        std::unique_ptr<DirectionActor> actor = make(row.cls);
        ASSERT_NE(actor, nullptr) << row.cls;
        actor->addChild(test::box(0, 0, 4, 4, "clip"));  // the editor drawing
        actor->create();
        EXPECT_EQ(actor->prefix, row.prefix) << row.cls;
        EXPECT_EQ(actor->mob, row.mob) << row.cls;
        EXPECT_EQ(actor->player, row.player) << row.cls;
        EXPECT_EQ(actor->current, 1) << row.cls;
        EXPECT_EQ(actor->getChildByName("clip"), nullptr) << row.cls;
        EXPECT_EQ(!actor->visible, row.hidden) << row.cls;
        EXPECT_EQ(actor->takesPresses, row.presses) << row.cls;
        EXPECT_EQ(actor->handCursor, row.presses) << row.cls;
        // Directions of one group name one list; different groups name different lists.
        std::set<const FrameList*> distinct;
        for (const auto& group : row.lists) {
            const FrameList* list = actor->list(std::string_view(*group.begin()));
            distinct.insert(list);
            for (const std::string& d : group)
                EXPECT_EQ(actor->list(std::string_view(d)), list) << row.cls << " " << d;
        }
        EXPECT_EQ(distinct.size(), row.lists.size()) << row.cls;
        // The template's further lists are lists of their own.
        const bool proto = std::string_view(row.cls).starts_with("Proto");
        for (const char* extra :
             proto ? std::vector<const char*>{"A"} : std::vector<const char*>{"DIE", "WIN"}) {
            ASSERT_NE(actor->list(std::string_view(extra)), nullptr) << row.cls << extra;
            EXPECT_EQ(distinct.count(actor->list(std::string_view(extra))), 0u) << row.cls;
        }
        EXPECT_EQ(actor->list(std::string_view(proto ? "DIE" : "A")), nullptr) << row.cls;
    }
    // A form is something these classes do not have.
    ClassRegistry registry;
    registerLegacyClasses(registry);
    EXPECT_EQ(registry.make({"X", "ProtoSheep", "slow", nullptr}), nullptr);
}

TEST(LegacyTemplates, InitShufflesTheEightStepsAndTakesARandomStartStepAndFrame) {
    // Picks 7, 0, 5, 0, 3, 0, 1, 0 from the steps D U R L UL DR DL UR as they remain give the
    // order UR D DL U DR R UL L; then the start step 4 (DR) and the start frame 1 of 3.
    for (const char* cls : {"ProtoSheep", "MenuSheep"}) {
        std::unique_ptr<DirectionActor> actor = make(cls);
        actor->create();
        give(*actor, "D", 3);
        ScriptedRandom random;
        const int picks[] = {7, 0, 5, 0, 3, 0, 1, 0};
        for (int i = 0; i < 8; ++i) random.feed((picks[i] + 0.5) / (8 - i));
        random.feed({(4 + 0.5) / 8, (1 + 0.5) / 3});
        actor->setRandom(&random);
        const int m = actor->mob;
        actor->init();
        struct Step {
            int x, y;
            const char* list;
            const char* q;
        };
        const std::vector<Step> want = {{m, -m, "UR", "R"},  {0, m, "D", "L"},  {-m, m, "DL", "L"},
                                        {0, -m, "U", "L"},   {m, m, "DR", "R"}, {m, 0, "R", "R"},
                                        {-m, -m, "UL", "L"}, {-m, 0, "L", "L"}};
        ASSERT_EQ(actor->direct.size(), 8u) << cls;
        EXPECT_TRUE(actor->tmp.empty()) << cls;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(actor->direct[i].x, want[i].x) << cls << " " << i;
            EXPECT_EQ(actor->direct[i].y, want[i].y) << cls << " " << i;
            EXPECT_EQ(actor->direct[i].z, actor->list(std::string_view(want[i].list))) << cls;
            EXPECT_EQ(text(actor->direct[i].q), want[i].q) << cls << " " << i;
        }
        EXPECT_EQ(actor->xstp, m);
        EXPECT_EQ(actor->ystp, m);
        EXPECT_EQ(actor->qstp, Facing::R);
        EXPECT_EQ(actor->current, 1) << cls;  // counted from 0 here
        EXPECT_EQ(actor->playhead, 1);
        EXPECT_EQ(actor->visual, (*actor->D)[1]) << cls;
        EXPECT_TRUE(actor->visual->visible);
    }
}

TEST(LegacyTemplates, StartMirroringFollowsEachTemplatesRule) {
    struct Row {
        const char* cls;
        int frames;     // in the actor's one list
        int startStep;  // of D U R L UL DR DL UR (the shuffle keeps that order here)
        bool mirrored;
        bool shows;
    };
    const std::vector<Row> rows = {
        {"ProtoSheep", 2, 2, true, true},   // faces right
        {"ProtoSheep", 2, 0, false, true},  // faces left
        {"ProtoBush1", 1, 7, true, true},   // still ones too
        {"ProtoCoin", 0, 5, true, false},   // and one without frames shows nothing
        {"MenuDog", 6, 2, true, true},      // a wanderer facing right with frames to play
        {"MenuDog", 6, 6, false, true},
        {"MenuSheep", 1, 5, false, true},  // a single frame is never mirrored
        {"MenuRock1", 3, 2, false, true},  // a still actor is never mirrored
        {"MenuSpeaker", 0, 7, false, false},
    };
    for (const Row& row : rows) {
        std::unique_ptr<DirectionActor> actor = make(row.cls);
        actor->create();
        give(*actor, "D", row.frames);
        if (row.cls == std::string("MenuDog")) give(*actor, "U", row.frames);
        ScriptedRandom random;
        for (int i = 0; i < 8; ++i) random.feed(0.0);
        random.feed((row.startStep + 0.5) / 8);
        actor->setRandom(&random);
        actor->init();
        EXPECT_EQ(actor->scaleX < 0, row.mirrored) << row.cls << " step " << row.startStep;
        EXPECT_EQ(actor->visual != nullptr, row.shows) << row.cls;
    }
}

TEST(LegacyTemplates, PlacingRoundsSpeedsToTheNearestInThePrototypeAndUpInTheMenu) {
    struct Row {
        double factor;
        int mob;
        int proto;
        int menu;
    };
    for (const Row& r :
         {Row{1.05, 5, 5, 6}, Row{1.5, 8, 12, 12}, Row{1.5, 7, 11, 11}, Row{1.5, 6, 9, 9},
          Row{2.25, 1, 2, 3}, Row{0.3, 10, 3, 3}, Row{1, 7, 7, 7}}) {
        for (bool proto : {true, false}) {
            std::unique_ptr<DirectionActor> actor = make(proto ? "ProtoWolf" : "MenuCloud");
            actor->mob = r.mob;
            if (proto)
                PrototypeLevelScreen::placeAroundPoint(*actor, r.factor, {240, 160});
            else
                PrototypeMenuScreen::placeAroundPoint(*actor, r.factor, {240, 160});
            EXPECT_EQ(actor->mob, proto ? r.proto : r.menu) << r.mob << " x " << r.factor;
        }
    }
    // Places round halves upward (-2.5 to -2); the prototype scales an actor's barrier in size
    // only, the menu in place and size; both hide it.
    for (bool proto : {true, false}) {
        std::unique_ptr<DirectionActor> actor = make(proto ? "ProtoSheep" : "MenuSheep");
        actor->x = -1;
        actor->y = 3;
        DisplayObject* area = actor->addChild(test::box(0, 0, 10, 10, "barrier"));
        area->x = 4;
        if (proto)
            PrototypeLevelScreen::placeAroundPoint(*actor, 2.5, {0, 0});
        else
            PrototypeMenuScreen::placeAroundPoint(*actor, 2.5, {0, 0});
        EXPECT_EQ(actor->x, -2);
        EXPECT_EQ(actor->y, 8);  // 7.5
        EXPECT_EQ(actor->scaleX, 1);
        EXPECT_EQ(area->scaleX, 2.5);
        EXPECT_EQ(area->x, proto ? 4 : 10);
        EXPECT_FALSE(area->visible);
    }
}

// Counts its releases, and keeps playing after them.
class Counting : public ProtoSheep {
  public:
    void hit_release() override { ++released; }
    int released = 0;
};

TEST(LegacyTemplates, TheAnimationStepTurnsEndsAndWrapsByPlayMode) {
    struct Row {
        const char* what;
        const char* player;
        int frames;
        int current;
        int playhead;
        std::vector<int> shown;  // the element shown after each step (-1: the one before)
        int released;            // releases after the last step
    };
    const std::vector<Row> rows = {
        {"repeat there and back", "rR", 3, 1, 1, {1, 2, 1, 0, 1}, 0},
        {"repeat", "rA", 3, 1, 1, {1, 2, 0, 1, 2, 0}, 0},
        {"once, ending at the last frame", "pA", 3, 1, 1, {1, 2, 2, 2}, 2},
        {"there and back once", "pR", 3, 1, 1, {1, 2, 1, 0, 0}, 1},
        {"a counter beyond the list (the idle frame)", "rR", 3, 5, 1, {2, 2, 1}, 0},
        {"standing still", "rA", 3, 2, 0, {1, 1, 1}, 0},
        {"a single frame is never stepped", "rR", 1, 1, 1, {-1, -1}, 0},
    };
    for (const Row& row : rows) {
        Counting actor;
        actor.create();
        give(actor, "D", row.frames);
        actor.zstp = actor.D;
        actor.player = row.player;
        actor.current = row.current;
        actor.playhead = row.playhead;
        actor.busy = true;
        for (size_t i = 0; i < row.shown.size(); ++i) {
            Bitmap* before = actor.visual;
            actor.animationStep();
            const int want = row.shown[i];
            if (want < 0) {
                EXPECT_EQ(actor.visual, before) << row.what << " step " << i;
                continue;
            }
            ASSERT_NE(actor.visual, nullptr) << row.what;
            EXPECT_EQ(actor.visual, (*actor.D)[want]) << row.what << " step " << i;
            int shownCount = 0;
            for (Bitmap* b : *actor.D) shownCount += b->visible;
            EXPECT_EQ(shownCount, 1) << row.what;
        }
        EXPECT_EQ(actor.released, row.released) << row.what;
        // A prototype actor's contact ends with its play.
        EXPECT_EQ(actor.busy, row.released == 0) << row.what;
    }
    // A hidden actor is not stepped.
    Counting hidden;
    hidden.create();
    give(hidden, "D", 3);
    hidden.zstp = hidden.D;
    hidden.visible = false;
    hidden.animationStep();
    EXPECT_EQ(hidden.current, 1);
}

}  // namespace
}  // namespace wh
