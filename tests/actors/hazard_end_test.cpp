// What each hazard kind does once its strike has been dealt, frame by frame: the animation step
// of the level, then the frame's queued removals, with three frames in every set.

#include <gtest/gtest.h>

#include <functional>

#include "actors/bomb.h"
#include "actors/cloud.h"
#include "actors/mine.h"
#include "actors/spikey.h"
#include "actors/trap.h"
#include "actors/wolf.h"
#include "scene/animation_step.h"
#include "tests/actors/hazard_fakes.h"

namespace wh::test {
namespace {

// The state a frame leaves: the set and frame shown (from 0), the mode and step, and whether
// the hazard is listed among the wanderers (m) and the contact-tested actors (d).
std::string snapshot(Actor& a, const HazardHost& host) {
    std::string set = a.zstp == &a.IDL ? "IDL" : a.zstp == &a.WIN ? "WIN" : "DIE";
    return set + "[" + std::to_string(shownIndex(*a.zstp)) + "] " + std::string(text(a.player)) +
           " " + std::to_string(a.playhead) + (HazardHost::has(host.mobile, &a) ? " m" : " -") +
           (HazardHost::has(host.dynamic, &a) ? "d" : "-");
}

// Runs `frames` level frames: the hazard is stepped while it is contact-tested (the level
// animates `reg_dynamic`), then the removals apply.
std::vector<std::string> run(Actor& a, HazardHost& host, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
        if (HazardHost::has(host.dynamic, &a)) stepAnimation(a);
        host.endFrame();
        out.push_back(snapshot(a, host));
    }
    return out;
}

template <class T>
std::function<std::unique_ptr<Actor>(HazardHost&, Random&)> maker(const char* cls,
                                                                  const char* form) {
    return [cls, form](HazardHost& host, Random& random) -> std::unique_ptr<Actor> {
        return makeHazard<T>(cls, form, host, random);
    };
}

TEST(HazardEndOfStrike, EachKindFrameByFrame) {
    // Wanderers go back on their idle set and (but for the spiky creature, which never left)
    // rejoin the wanderers when the strike has run back; a mine stays on its last explosion
    // frame and leaves the contact-tested actors; a trap rests armed on its first frame.
    const std::vector<std::string> walkerRejoins = {
        "WIN[1] pR 1 -d", "WIN[2] pR 1 -d", "WIN[1] pR -1 -d", "WIN[0] pR -1 -d",
        "IDL[1] rR 1 md", "IDL[2] rR 1 md", "IDL[1] rR -1 md"};
    struct Case {
        const char* label;
        std::function<std::unique_ptr<Actor>(HazardHost&, Random&)> make;
        std::vector<std::string> frames;
    };
    const std::vector<Case> cases = {
        {"Wolf_ standard", maker<Wolf_>("Wolf_", "standard"), walkerRejoins},
        {"Wolf_ dropping", maker<Wolf_>("Wolf_", "dropping"), walkerRejoins},
        {"Cloud_ flying", maker<Cloud_>("Cloud_", "flying"), walkerRejoins},
        {"Cloud_ dropping", maker<Cloud_>("Cloud_", "dropping"), walkerRejoins},
        {"Cloud_ wall_bound", maker<Cloud_>("Cloud_", "wall_bound"), walkerRejoins},
        {"Spikey_",
         maker<Spikey_>("Spikey_", ""),
         {"WIN[1] pR 1 md", "WIN[2] pR 1 md", "WIN[1] pR -1 md", "WIN[0] pR -1 md",
          "IDL[1] rR 1 md", "IDL[2] rR 1 md", "IDL[1] rR -1 md"}},
        {"Mine_",
         maker<Mine_>("Mine_", ""),
         {"DIE[1] pA 1 -d", "DIE[2] pA 1 -d", "DIE[2] pA 0 --", "DIE[2] pA 0 --",
          "DIE[2] pA 0 --"}},
        {"Trap_ standard",
         maker<Trap_>("Trap_", "standard"),
         {"IDL[1] pR 1 -d", "IDL[2] pR 1 -d", "IDL[1] pR -1 -d", "IDL[0] pR -1 -d",
          "IDL[0] pR 0 -d", "IDL[0] pR 0 -d"}},
        {"Trap_ dropping",
         maker<Trap_>("Trap_", "dropping"),
         {"IDL[1] pR 1 -d", "IDL[2] pR 1 -d", "IDL[1] pR -1 -d", "IDL[0] pR -1 -d",
          "IDL[0] pR 0 -d", "IDL[0] pR 0 -d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HazardHost host;
        ScriptedRandom random({}, 0.3);
        auto h = c.make(host, random);
        host.list(*h);
        const int xstp = h->xstp, ystp = h->ystp;
        random.setFallback(0.9);  // a step drawn now would be another one
        h->hit_hero();
        host.endFrame();
        EXPECT_EQ(run(*h, host, static_cast<int>(c.frames.size())), c.frames);
        // The wanderers leave in the step they had before the strike.
        EXPECT_EQ(h->xstp, xstp);
        EXPECT_EQ(h->ystp, ystp);
        // Each rejoins the wanderers once, however long it goes on.
        run(*h, host, 20);
        EXPECT_LE(std::count(host.mobile.begin(), host.mobile.end(), h.get()), 1);
    }
}

TEST(HazardEndOfStrike, AMineWhoseExplosionOutlastsItsImmunityStrikesAgainBeforeItIsUsedUp) {
    HazardHost host;
    ScriptedRandom random({}, 0.3);
    auto mine = makeHazard<Mine_>("Mine_", "", host, random, 40);
    host.list(*mine);
    mine->hit_hero();
    host.endFrame();
    run(*mine, host, 33);
    ASSERT_TRUE(HazardHost::has(host.dynamic, mine.get()));  // still exploding
    host.calls.clear();
    mine->busy = 0;  // the level has counted its 32 frames down
    mine->hit_hero();
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"remove reg_mobile", "sound explosion", "Heart_Loose"}));
    EXPECT_EQ(mine->current, 1);  // the explosion starts over
    run(*mine, host, 39);
    EXPECT_TRUE(HazardHost::has(host.dynamic, mine.get()));
    run(*mine, host, 1);
    EXPECT_FALSE(HazardHost::has(host.dynamic, mine.get()));
    EXPECT_EQ(shownIndex(mine->DIE), 39);
}

}  // namespace
}  // namespace wh::test
