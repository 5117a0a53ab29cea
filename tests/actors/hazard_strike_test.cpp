// The strike of every hazard kind in every form, with the dog carrying no sheep, a static one or
// a wandering one, inside the pen or outside it: what the hazard sets, the calls it makes in
// their order, and where it is listed once the frame's removals have been applied.

#include <gtest/gtest.h>

#include <functional>

#include "actors/cloud.h"
#include "actors/home_cloud.h"
#include "actors/hound.h"
#include "actors/mine.h"
#include "actors/sheep.h"
#include "actors/spikey.h"
#include "actors/trap.h"
#include "actors/wolf.h"
#include "tests/actors/hazard_fakes.h"

namespace wh::test {
namespace {

using Maker = std::function<std::unique_ptr<Hazard>(HazardHost&, Random&)>;

template <class T>
Maker maker(const char* className, const char* form) {
    return [className, form](HazardHost& host, Random& random) -> std::unique_ptr<Hazard> {
        return makeHazard<T>(className, form, host, random);
    };
}

// A kind in one form and what its strike does.
struct Kind {
    const char* label;
    Maker make;
    bool drops;         // makes the dog drop the carried sheep first
    const char* set;    // the set it plays: "WIN", "DIE", or "IDL" (the trap's snap)
    PlayMode mode;      // the mode it plays it in
    bool stops;         // queues its removal from reg_mobile
    const char* sound;  // the sound field it plays
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"Wolf_ standard", maker<Wolf_>("Wolf_", "standard"), false, "WIN", PlayMode::pR, true,
         "wolfbark"},
        {"Wolf_ dropping", maker<Wolf_>("Wolf_", "dropping"), true, "WIN", PlayMode::pR, true,
         "wolfbark"},
        {"Cloud_ flying", maker<Cloud_>("Cloud_", "flying"), false, "WIN", PlayMode::pR, true,
         "lightningstorm"},
        {"Cloud_ dropping", maker<Cloud_>("Cloud_", "dropping"), true, "WIN", PlayMode::pR, true,
         "lightningstorm"},
        {"Cloud_ wall_bound", maker<Cloud_>("Cloud_", "wall_bound"), false, "WIN", PlayMode::pR,
         true, "lightningstorm"},
        {"HomeCloud", maker<HomeCloud>("HomeCloud", ""), true, "WIN", PlayMode::pR, true,
         "lightningstorm"},
        {"Spikey_", maker<Spikey_>("Spikey_", ""), false, "WIN", PlayMode::pR, false, "dogwhimper"},
        {"Mine_", maker<Mine_>("Mine_", ""), false, "DIE", PlayMode::pA, true, "explosion"},
        {"Trap_ standard", maker<Trap_>("Trap_", "standard"), false, "IDL", PlayMode::pR, false,
         "teethchomp"},
        {"Trap_ dropping", maker<Trap_>("Trap_", "dropping"), true, "IDL", PlayMode::pR, false,
         "teethchomp"},
    };
    return all;
}

enum class Carried { None, Static, Wandering };
const char* text(Carried c) {
    return c == Carried::None     ? "no sheep"
           : c == Carried::Static ? "static sheep"
                                  : "wandering sheep";
}

// A field with the pen from (100, 100) to (200, 200), the dog, and the sheep it may carry.
struct Field {
    Container screen;
    HazardHost host;
    ScriptedRandom random{{}, 0.3};
    Shape* pen = nullptr;
    Hound_* dog = nullptr;

    Field() {
        pen = screen.addChild(filledRect("goal", 100, 100, 100, 100));
        dog = screen.addChild(
            std::make_unique<Hound_>(chooseForm("Hound_", Hound_::forms(), "level")));
        host.dog = dog;
        host.pen = pen;
    }
    Sheep_* carry(Carried c) {
        if (c == Carried::None) return nullptr;
        auto made = std::make_unique<Sheep_>(
            chooseForm("Sheep_", Sheep_::forms(), c == Carried::Static ? "static" : "wandering"));
        made->create();
        made->attach(&host, &random);
        Sheep_& s = *screen.addChild(std::move(made));
        addFrames(s, s.IDL, 2);
        s.init();
        host.glued = &s;
        return &s;
    }
};

FrameSet* setNamed(Actor& a, const char* key) {
    return a.set(key);
}

TEST(HazardStrike, EveryKindFormCarriedSheepAndPlace) {
    for (const Kind& kind : kinds()) {
        for (Carried carried : {Carried::None, Carried::Static, Carried::Wandering}) {
            for (bool inPen : {false, true}) {
                SCOPED_TRACE(std::string(kind.label) + ", " + text(carried) +
                             (inPen ? ", in the pen" : ", outside the pen"));
                Field f;
                f.dog->x = inPen ? 150 : 40;
                f.dog->y = inPen ? 150 : 40;
                Sheep_* sheep = f.carry(carried);
                std::unique_ptr<Hazard> owned = kind.make(f.host, f.random);
                Hazard& h = *f.screen.addChild(std::move(owned));
                f.host.list(h);
                f.host.calls.clear();

                h.hit_hero();

                std::vector<std::string> expected;
                const bool dropped = kind.drops && carried == Carried::Wandering;
                if (dropped) {
                    expected.push_back("setGlued none");
                    if (inPen)
                        expected.insert(expected.end(), {"sound magicchime", "Sheep_Collect"});
                }
                if (kind.stops) expected.push_back("remove reg_mobile");
                expected.push_back(std::string("sound ") + kind.sound);
                expected.push_back("Heart_Loose");
                EXPECT_EQ(f.host.calls, expected);

                EXPECT_EQ(h.busy, 32);
                EXPECT_EQ(h.zstp, setNamed(h, kind.set));
                EXPECT_EQ(h.player, kind.mode);
                EXPECT_EQ(h.current, 1);
                EXPECT_EQ(h.playhead, 1);
                // The sheep a strike does not drop is still carried: the hit drops it.
                EXPECT_EQ(f.host.glued, dropped ? nullptr : sheep);
                EXPECT_EQ(f.host.collected.size(), dropped && inPen ? 1u : 0u);
                if (dropped) {
                    EXPECT_EQ(sheep->x, f.dog->x);
                    EXPECT_EQ(sheep->y, f.dog->y);
                }

                f.host.endFrame();
                EXPECT_TRUE(HazardHost::has(f.host.main, &h));
                EXPECT_TRUE(HazardHost::has(f.host.dynamic, &h));
                EXPECT_EQ(HazardHost::has(f.host.mobile, &h), h.mob > 0 && !kind.stops);
            }
        }
    }
}

TEST(HazardStrike, FormsCarryTheirCreationValues) {
    struct Case {
        const char* label;
        Maker make;
        int mob;
        PlayMode player;
        bool airlement;
        bool drops;
    };
    const Case cases[] = {
        {"Wolf_ standard", maker<Wolf_>("Wolf_", "standard"), 3, PlayMode::rR, false, false},
        {"Wolf_ dropping", maker<Wolf_>("Wolf_", "dropping"), 3, PlayMode::rR, false, true},
        {"Cloud_ flying", maker<Cloud_>("Cloud_", "flying"), 1, PlayMode::rR, true, false},
        {"Cloud_ dropping", maker<Cloud_>("Cloud_", "dropping"), 1, PlayMode::rR, true, true},
        {"Cloud_ wall_bound", maker<Cloud_>("Cloud_", "wall_bound"), 1, PlayMode::rR, false, false},
        {"HomeCloud", maker<HomeCloud>("HomeCloud", ""), 1, PlayMode::rR, false, true},
        {"Spikey_", maker<Spikey_>("Spikey_", ""), 1, PlayMode::rR, false, false},
        {"Mine_", maker<Mine_>("Mine_", ""), 2, PlayMode::rR, false, false},
        {"Trap_ standard", maker<Trap_>("Trap_", "standard"), 0, PlayMode::pR, false, false},
        {"Trap_ dropping", maker<Trap_>("Trap_", "dropping"), 0, PlayMode::pR, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HazardHost host;
        ScriptedRandom random({}, 0.3);
        auto h = c.make(host, random);
        EXPECT_EQ(h->mob, c.mob);
        EXPECT_EQ(h->player, c.player);
        EXPECT_EQ(h->airlement, c.airlement);
        EXPECT_EQ(h->dropsSheep(), c.drops);
        EXPECT_EQ(h->STATE, ActorState::none);
        // Still kinds rest on their first idle frame; wanderers start on the move.
        EXPECT_EQ(h->playhead, c.mob > 0 ? 1 : 0);
    }
}

TEST(HazardStrike, ATouchAfterTheImmunityStrikesAgainAndStartsTheAnimationOver) {
    Field f;
    auto wolf = makeHazard<Wolf_>("Wolf_", "standard", f.host, f.random, 20);
    f.host.list(*wolf);
    wolf->hit_hero();
    f.host.endFrame();
    wolf->current = 14;  // deep in its long strike
    wolf->playhead = -1;
    wolf->busy = 0;
    f.host.calls.clear();
    wolf->hit_hero();
    f.host.endFrame();
    // Queued out of reg_mobile once more, where it no longer is: the registries do not change.
    EXPECT_EQ(f.host.calls,
              (std::vector<std::string>{"remove reg_mobile", "sound wolfbark", "Heart_Loose"}));
    EXPECT_EQ(wolf->current, 1);
    EXPECT_EQ(wolf->playhead, 1);
    EXPECT_FALSE(HazardHost::has(f.host.mobile, wolf.get()));
    EXPECT_TRUE(HazardHost::has(f.host.dynamic, wolf.get()));
}

TEST(HazardStrike, AStrikeOffAnyLevelChangesOnlyTheHazard) {
    ScriptedRandom random({}, 0.3);
    Wolf_ wolf(chooseForm("Wolf_", Wolf_::forms(), "dropping"));
    wolf.create();
    wolf.attach(nullptr, &random);
    addFrames(wolf, wolf.WIN, 3);
    wolf.hit_hero();
    EXPECT_EQ(wolf.busy, 32);
    EXPECT_EQ(wolf.zstp, &wolf.WIN);
}

}  // namespace
}  // namespace wh::test
