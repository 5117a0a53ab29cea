#pragma once
// What the two legacy actor templates (`ProtoActor` of the prototype level, `MenuActor` of the
// old menu) have in common: in place of idle and hurt sets an actor carries eight direction frame
// lists, one per step direction, and plays the list of the direction in which it steps. A class
// lets several direction names share one list, so a figure needs only one or two drawn
// animations; the screen's Render fills a list by any of its names.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "actors/facing.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"

namespace wh {

class Random;

// A list of frame bitmaps, owned by the actor as hidden children, in frame order.
using FrameList = std::vector<Bitmap*>;

// One of the eight steps: the move per frame, the list of that direction and its facing.
struct DirectionListStep {
    int x = 0;
    int y = 0;
    FrameList* z = nullptr;
    Facing q = Facing::none;
};

// The eight directions in the order of the template's fields.
enum class Direction { D, DR, R, UR, U, UL, L, DL };

// Which of its own lists each direction names, by index, in the order D, DR, R, UR, U, UL, L, DL.
// {0, 0, 0, 0, 0, 0, 0, 0}: all eight share one list.
using DirectionShares = std::array<int, 8>;

class DirectionActor : public Clip {
  public:
    ~DirectionActor() override = default;

    // The actor's own hit area: its child named "barrier" (nullptr when it has none).
    DisplayObject* barrier() const { return getChildByName("barrier"); }

    std::string prefix;
    int mob = 0;
    int current = 1;
    int playhead = 1;
    std::string player = "rR";  // "pA", "pR", "rA" or "rR"
    Bitmap* visual = nullptr;
    int xstp = 0;
    int ystp = 0;
    FrameList* zstp = nullptr;
    Facing qstp = Facing::none;
    FrameList* D = nullptr;
    FrameList* DR = nullptr;
    FrameList* R = nullptr;
    FrameList* UR = nullptr;
    FrameList* U = nullptr;
    FrameList* UL = nullptr;
    FrameList* L = nullptr;
    FrameList* DL = nullptr;
    std::vector<DirectionListStep> direct;  // the eight steps, shuffled by init
    std::vector<DirectionListStep> tmp;     // the shuffle's scratch; empty once init has run

    // The list a set key names: a direction ("D" .. "DL") or one of the template's own further
    // lists; nullptr for any other key.
    virtual FrameList* list(std::string_view key);
    FrameList* list(Direction direction);

    // The actor's own first frame, once its editor content is in place (the screen runs it for
    // each of its actors when it is made): no pointer input, the editor drawing `clip` removed,
    // frame counter 1 forward, every list empty, then the class's own extras. Runs once.
    void create();
    bool created() const { return created_; }

    // The random source of `init` and the turns; set by the screen before the set-up.
    void setRandom(Random* random) { random_ = random; }

    // The eight steps of speed `mob` in the order D, U, R, L, UL, DR, DL, UR, shuffled into
    // `direct`; a start step drawn at random gives the step, the list and the facing (mirrored as
    // the template says); a random frame of that list is shown (none when the list is empty).
    void init();

    // One animation step (the screens' animation step calls it for each actor it steps): nothing
    // for a hidden actor or a list of one frame or none; else the frame shown is hidden, the play
    // mode turns or ends the play (see playEnded), and a still shown actor moves its counter by
    // `playhead` and shows that frame (counted from 1, kept inside the list).
    void animationStep();

    // Shows `frame` (nullptr: none) in place of `visual`.
    void showFrame(Bitmap* frame);
    // Multiplies the horizontal scale by -1.
    void mirror() { scaleX = -scaleX; }
    // Takes the step's move, list and facing, mirrored when the facing changes.
    void takeStep(const DirectionListStep& step);
    // A uniform pick among n entries: min(n - 1, floor(r * n)) for the next random number r; 0
    // without drawing when n is 0.
    int pick(int n);

  protected:
    DirectionActor(std::string classPrefix, int speed, const DirectionShares& shares);

    // Whether the start step of `init` mirrors the actor (its facing is "R").
    virtual bool mirrorsAtStart() const = 0;
    // A "pA" play reached its last frame, or a "pR" play ran back to its first.
    virtual void playEnded() = 0;
    // The template's own further lists, emptied by create().
    virtual void clearOwnLists() {}
    // The class's extras of the first frame (another play mode, hidden, pointer input).
    virtual void createExtras() {}

  private:
    std::array<FrameList, 8> lists_;  // at most eight distinct lists; directions point into it
    bool created_ = false;
    Random* random_ = nullptr;
};

}  // namespace wh
