// The content rules of the legacy packages: the prototype level (manifest "screen":
// "PrototypeLevelScreen") and the old world-map menu ("PrototypeMenuScreen"). Each package's
// stage is made as the game makes it, and its direction-list actors are checked the way the
// screens fill and play their lists: a list holds the frames of the longest set symbol among
// the keys that name it.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "legacy/menu_classes.h"
#include "legacy/proto_classes.h"
#include "legacy/proto_panels.h"
#include "legacy/prototype_level_screen.h"
#include "legacy/prototype_menu_screen.h"
#include "runtime/content/picture_loader.h"
#include "runtime/display/clip.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

namespace {

// The set keys of the two screens, in their render order.
const std::vector<std::string> kProtoKeys = {"D", "DL", "DR", "L", "R", "U", "UL", "UR", "A"};
// Order matters here, because the first key that names a list becomes its label in listFrames and
// listKey. Both must therefore be given the same key set. Unlike kProtoKeys, this set has DIE and
// WIN and no A.
const std::vector<std::string> kMenuKeys = {"D", "DL", "DR", "L",   "R",
                                            "U", "UL", "UR", "DIE", "WIN"};
// All eight directions occur in both key sets above, so listKey can resolve each of them with
// either set.
const std::vector<std::string> kDirections = {"D", "DR", "R", "UR", "U", "UL", "L", "DL"};

// Frames of the set symbol `name` (its child clip `clip`), 0 when there is none.
int setFrames(const Library& library, const std::string& name) {
    if (!library.exists(name)) return 0;
    std::vector<ContentError> ignored;  // reported by the rule that makes every symbol
    auto set = library.createClip(name, ignored);
    // A set without a child "clip", or whose child is not a Clip, counts as 0 frames, just like a
    // missing symbol.
    const auto* frames = set ? dynamic_cast<const Clip*>(set->getChildByName("clip")) : nullptr;
    return frames ? frames->totalFrames() : 0;
}

// How many frames each list of an actor receives, by the first key that names it.
std::map<std::string, int> listFrames(const Library& library, DirectionActor& actor,
                                      const std::vector<std::string>& keys) {
    // Keyed by the list's address, so several keys naming one FrameList share a single entry.
    std::map<const FrameList*, std::string> firstKey;
    std::map<std::string, int> frames;
    for (const std::string& key : keys) {
        const FrameList* list = actor.list(key);
        if (!list) continue;
        // emplace leaves an existing entry alone and returns it, so it->second stays the first key
        // seen for this list. If DL and L name one list and their symbols have 4 and 6 frames, the
        // result holds DL = 6 and no entry for L.
        auto [it, fresh] = firstKey.emplace(list, key);
        // A list whose symbols are all absent still gets an entry of 0. The later lookups with
        // at() need that entry, since at() throws for an absent key.
        frames[it->second] = std::max(frames[it->second], setFrames(library, actor.prefix + key));
    }
    return frames;
}

// The first key naming the list the direction `key` names.
std::string listKey(DirectionActor& actor, const std::vector<std::string>& keys,
                    const std::string& key) {
    // Lists are compared by address, not by content. The result is a key of the map listFrames
    // builds from the same actor and keys.
    const FrameList* wanted = actor.list(key);
    for (const std::string& k : keys)
        if (actor.list(k) == wanted) return k;
    // Reached only when the given key is not in the key set; otherwise the loop stops at that key
    // at the latest.
    return key;
}

// Returns null after reporting a single error, whether the package has no stage or making it
// failed. Callers stop at null, as the rest of their checks read the stage.
std::unique_ptr<Container> stageOf(const Package& package, Report& report) {
    std::vector<ContentError> errors;  // reported by the rule that makes the stage
    auto stage = package.library().hasStage() ? package.library().createStage(errors) : nullptr;
    if (!stage) report.error(package.name() + ": the stage cannot be made");
    return stage;
}

// The barrier is placed as though its origin were its top-left corner.
void barrierFromOrigin(const Package& package, const DisplayObject* barrier, Report& report) {
    if (!barrier) return;
    // Measured in the barrier's own coordinates, so where the stage places it does not count; x
    // and y are the drawing's offset from the origin.
    const Rect b = barrier->getBounds(barrier);
    if (std::abs(b.x) > 0.5 || std::abs(b.y) > 0.5)
        report.error(package.name() + ": the barrier's drawing starts at (" +
                     std::to_string(int(b.x)) + ", " + std::to_string(int(b.y)) +
                     "), not at its origin: the screen centres it as if it did");
}

// Every direction list an actor's steps use needs a frame: init shows one of a random step.
void checkDirectionLists(const Package& package, DirectionActor& actor,
                         const std::vector<std::string>& keys, std::set<std::string>& seen,
                         Report& report) {
    // Actors with the same prefix use the same symbols, so one check per prefix is enough. This
    // call is also what marks a prefix as seen: callers that test the set must do so before
    // calling.
    if (!seen.insert(actor.prefix).second) return;
    const Library& library = package.library();
    const std::map<std::string, int> frames = listFrames(library, actor, keys);
    for (const std::string& direction : kDirections) {
        const std::string key = listKey(actor, keys, direction);
        if (frames.at(key) < 1)
            report.error(package.name() + ": the " + actor.prefix + " actors' list " + key +
                         " has no frames (no symbol " + actor.prefix + key +
                         " with a child clip): the actor would show nothing");
    }
}

// Counts direct children of the stage whose prefix matches exactly; children that are not
// direction-list actors are passed over.
int countOf(const Container& stage, const std::string& prefix) {
    int n = 0;
    for (int i = 0; i < stage.numChildren(); ++i) {
        auto* a = dynamic_cast<const DirectionActor*>(stage.childAt(i));
        if (a && a->prefix == prefix) ++n;
    }
    return n;
}

// The created sound is dropped at once; only whether it could be made matters.
void needSounds(const Package& package, std::initializer_list<const char*> names, Report& report) {
    for (const char* name : names)
        if (!package.library().createSound(name))
            report.error(package.name() + ": no sound \"" + name + "\"");
}

void checkPrototypeLevel(const Package& package, Report& report) {
    const std::string where = package.name() + ": ";
    auto stage = stageOf(package, report);
    if (!stage) return;
    for (const std::string& missing : PrototypeLevelScreen::missingInstances(*stage))
        report.error(where + "the stage has no " + missing);
    const Library& library = package.library();
    DisplayObject* barrier = stage->getChildByName("barrier");
    barrierFromOrigin(package, barrier, report);

    // Shared by the whole loop, so the checks below report once per prefix rather than once per
    // placed actor.
    std::set<std::string> seen;
    for (int i = 0; i < stage->numChildren(); ++i) {
        auto* actor = dynamic_cast<ProtoActor*>(stage->childAt(i));
        // Symbol names are built as prefix plus key, so an actor without a prefix has nothing to
        // look up.
        if (!actor || actor->prefix.empty()) continue;
        const bool contact = dynamic_cast<ProtoSheep*>(actor) || dynamic_cast<ProtoCoin*>(actor) ||
                             dynamic_cast<ProtoWolf*>(actor);
        // The hero needs a barrier too, but not the contact play tested next, hence the separate
        // condition.
        if ((contact || dynamic_cast<ProtoHero*>(actor)) && !actor->barrier() &&
            seen.count(actor->prefix) == 0)
            report.error(where + "the " + actor->prefix +
                         " actors have no child \"barrier\": no contact with them is found");
        // Reads the symbol itself instead of the actor's list, so a longer symbol sharing that
        // list cannot hide a short or missing one.
        if (contact && seen.count(actor->prefix) == 0 &&
            setFrames(library, actor->prefix + "A") < 2)
            report.error(where + "the contact play " + actor->prefix +
                         "A needs at least 2 frames: a shorter one never ends, so the actor is "
                         "never collected (a wolf would stand for good)");
        // Must stay last in the loop body: it adds the prefix to seen, which would switch off the
        // two tests above.
        checkDirectionLists(package, *actor, kProtoKeys, seen, report);
    }
    if (auto* hero = dynamic_cast<ProtoHero*>(stage->getChildByName("hero"))) {
        const auto frames = listFrames(library, *hero, kProtoKeys);
        // Resolves a direction to the key its list is stored under, so directions sharing a list
        // compare as equal.
        auto of = [&](const char* key) { return frames.at(listKey(*hero, kProtoKeys, key)); };
        const int d = of("D");
        // D is the reference for the other three. With D at 8 and UL at 6, only UL is reported;
        // with D below 5, each of the three keys gives an error, even when all the counts agree.
        for (const char* key : {"U", "UL", "DL"})
            if (of(key) != d || d < 5)
                report.error(where +
                             "the hero's lists D, U, UL and DL need equally many frames, "
                             "at least 5 (its frame counter survives a turn and the idle "
                             "frame is the sixth): D has " +
                             std::to_string(d) + ", " + key + " " + std::to_string(of(key)));
    }
    if (auto* action = dynamic_cast<ProtoAction*>(stage->getChildByName("action"));
        action && setFrames(library, "Action_D") < 2)
        report.warning(where + "the action button's list has one frame: its press shows nothing");

    const int sheep = countOf(*stage, "Sheep_");
    const int coins = countOf(*stage, "Coin_");
    // Equality fails as well, since a field that starts at the limit already meets the condition
    // that ends it.
    if (sheep <= PrototypeLevelScreen::kWinSheepLeft)
        report.error(where + std::to_string(sheep) + " sheep placed: the field is won when " +
                     std::to_string(PrototypeLevelScreen::kWinSheepLeft) +
                     " are left, so it needs more");
    if (coins <= PrototypeLevelScreen::kLossCoinsLeft)
        report.error(where + std::to_string(coins) + " coins placed: the field is lost when " +
                     std::to_string(PrototypeLevelScreen::kLossCoinsLeft) +
                     " are left, so it needs more");

    if (auto* multi = dynamic_cast<ProtoMultiPanel*>(stage->getChildByName("scr_multi"))) {
        if (multi->totalFrames() < 3)
            report.error(where + "the panel scr_multi needs three frames (options, win, loss)");
        for (const char* button : {"home_btn", "quit_btn", "replay_btn", "multi_btn"})
            if (!multi->getChildByName(button))
                report.error(where + "the panel scr_multi has no button " + button);
    }
    if (auto* begin = dynamic_cast<ProtoBeginPanel*>(stage->getChildByName("scr_begin"));
        begin && !begin->btn())
        report.error(where + "the start panel scr_begin has no button btn");

    needSounds(package, {"Music", "FootSteps", "CoinFlip", "SheepBlah", "WolfBark"}, report);

    // The field's picture, read as the screen reads it, matches the walls at design scale.
    PackagePictureLoader pictures(package.folder());
    std::string fault;
    // Set before load so that a failure's text is caught. The lambda writes to fault by reference,
    // and a later failure replaces an earlier one.
    pictures.setFailureReport([&fault](const std::string& e) { fault = e; });
    auto picture = pictures.load("map.jpg");
    // Comes before initialised() is read, so that the test and the text in fault reflect the
    // delivered result.
    pictures.deliver();
    if (!picture->initialised()) {
        report.error(where + "the field's picture does not load: " + fault);
    } else if (barrier) {
        const Rect walls = barrier->getBounds(barrier);
        // One picture pixel is compared with one stage unit, with a tolerance of 1. Walls 1200
        // wide accept a picture of 1201, but not one of 1202.
        if (std::abs(walls.width - picture->width()) > 1 ||
            std::abs(walls.height - picture->height()) > 1)
            report.error(where + "map.jpg is " + std::to_string(picture->width()) + " x " +
                         std::to_string(picture->height()) + " but the barrier " +
                         std::to_string(int(walls.width)) + " x " +
                         std::to_string(int(walls.height)) +
                         ": the picture would not show where the walls are");
    }
}

void checkPrototypeMenu(const Package& package, Report& report) {
    const std::string where = package.name() + ": ";
    auto stage = stageOf(package, report);
    if (!stage) return;
    for (const std::string& missing : PrototypeMenuScreen::missingInstances(*stage))
        report.error(where + "the stage has no " + missing);
    const Library& library = package.library();
    barrierFromOrigin(package, stage->getChildByName("barrier"), report);

    std::set<std::string> seen;
    for (int i = 0; i < stage->numChildren(); ++i) {
        auto* actor = dynamic_cast<MenuActor*>(stage->childAt(i));
        if (!actor || actor->prefix.empty()) continue;
        // Buttons, speakers and actors with a positive mob count as animated; the barrier is
        // demanded of these alone.
        const bool animated =
            dynamic_cast<MenuButton*>(actor) || dynamic_cast<MenuSpeaker*>(actor) || actor->mob > 0;
        // Read before checkDirectionLists, which inserts the prefix; afterwards it would be false
        // for every actor.
        const bool first = seen.count(actor->prefix) == 0;
        checkDirectionLists(package, *actor, kMenuKeys, seen, report);
        if (!first) continue;
        if (animated && !actor->barrier())
            report.error(where + "the " + actor->prefix +
                         " actors have no child \"barrier\": they are never animated");
        const auto frames = listFrames(library, *actor, kMenuKeys);
        if (dynamic_cast<MenuButton*>(actor) && frames.at(listKey(*actor, kMenuKeys, "D")) < 2)
            report.error(where + "the button list " + actor->prefix +
                         "D needs at least 2 frames: a press would never be acted on");
        // Tests equality only. Two empty lists pass here, but checkDirectionLists has already
        // reported them.
        if (dynamic_cast<MenuDog*>(actor) && frames.at(listKey(*actor, kMenuKeys, "DL")) !=
                                                 frames.at(listKey(*actor, kMenuKeys, "UL")))
            report.error(where + "the dog's lists DL and UL need equally many frames");
    }
    // A missing symbol counts as 0 frames, so this also reports an absent Nums_D; the same holds
    // for World_D below.
    if (setFrames(library, "Nums_D") < 10)
        report.error(where + "the digits Nums_D need at least 10 frames (0 to 9)");
    if (setFrames(library, "World_D") < 2)
        report.error(where + "the world indicator World_D needs 2 frames");
    needSounds(package, {"ButtonHit"}, report);
    // Only a warning, unlike ButtonHit, which is an error when absent.
    if (!library.createSound("Music"))
        report.warning(where + "no sound \"Music\": the menu's host plays no music");
}

}  // namespace

// Runs for every package, like the other rules; one with any other screen class passes through
// without a report.
void checkLegacyPackage(const Package& package, Report& report) {
    if (package.screenClass() == "PrototypeLevelScreen") checkPrototypeLevel(package, report);
    if (package.screenClass() == "PrototypeMenuScreen") checkPrototypeMenu(package, report);
}

}  // namespace wh::pkgcheck
