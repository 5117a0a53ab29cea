#pragma once
// The template every placed actor of the home, level and trivia screens follows: a symbol stem,
// a speed, four animation sets of frame bitmaps, a play state, a facing, eight wandering steps,
// a contact-immunity count and the flag `Fixed`. Classes differ only in their creation values
// (a FormSpec) and in the handlers they override.

#include <string>
#include <string_view>
#include <vector>

#include "actors/actor_form.h"
#include "actors/actor_state.h"
#include "actors/facing.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"

namespace wh {

class ActorHost;
class Random;

// One wandering step: the move per frame along x and y and the facing that goes with it.
struct DirectionStep {
    int x = 0;
    int y = 0;
    Facing q = Facing::none;
    bool operator==(const DirectionStep&) const = default;
};

// An animation set: frame bitmaps owned by the actor as children, in frame order.
using FrameSet = std::vector<Bitmap*>;

class Actor : public Clip {
  public:
    // `prefix` is the stem of the class's animation set symbols; `form` its creation values.
    Actor(std::string classPrefix, const FormSpec& form);

    // --- members of the template, in the template's order ---
    // Hit area and blast area: children named "barrier" and "barrier2" (nullptr when absent).
    DisplayObject* barrier() const { return getChildByName("barrier"); }
    DisplayObject* barrier2() const { return getChildByName("barrier2"); }

    std::string prefix;
    int mob = 0;
    int current = 0;
    int playhead = 0;
    PlayMode player = PlayMode::rR;
    int busy = 0;
    Bitmap* visual = nullptr;
    int xstp = 0;
    int ystp = 0;
    Facing qstp = Facing::none;
    FrameSet* zstp = nullptr;
    bool Fixed = false;
    std::vector<DirectionStep> direct;
    std::vector<DirectionStep> tmp;  // the shuffle's working list; empty once `init` has run
    FrameSet IDL;
    FrameSet DIE;
    FrameSet HRT;
    FrameSet WIN;
    ActorState STATE = ActorState::none;  // IDL at first in the classes whose form has one
    bool airlement = false;               // storm clouds that bounce off the map's `air` shape only

    // The set named by a three-letter key ("IDL", "HRT", "DIE", "WIN"); nullptr for other keys.
    FrameSet* set(std::string_view key);

    // The creation values this actor was made with.
    const FormSpec& form() const { return form_; }

    // Finishes coming into being once the editor content is in place: pointer input off, the
    // editor drawing `clip` removed, play state and sets reset, then the class's own values.
    // Runs once; later calls do nothing. The scene's Register calls it for actors not yet done.
    void create();
    bool created() const { return created_; }

    // Where the actor's handlers reach their screen, and its random source. Set by the scene
    // before `init`; the actor does not own either.
    void attach(ActorHost* host, Random* random);
    ActorHost* host() const { return host_; }
    Random* random() const { return random_; }

    // Set-up: the eight shuffled steps, the start step, frame and facing. Called once by the
    // screen's Setup after placement. Throws std::logic_error when no random source is attached.
    void init();

    // Handlers; the classes that have them override these. The defaults do nothing.
    virtual void hit_hero() {}
    virtual void hit_release() {}
    virtual void hurt() {}
    virtual void die() {}

    // Shows frame bitmap `frame` (nullptr: none) in place of `visual`.
    void showFrame(Bitmap* frame);
    // Shows frame `index` (from 0) of the idle set; an index the set lacks shows nothing.
    void showIdleFrame(int index);
    // Multiplies the horizontal scale by -1.
    void mirror() { scaleX = -scaleX; }
    // Takes a wandering step: its move, and its facing, mirrored when the facing changes.
    void takeStep(const DirectionStep& step);

    // A uniform pick among n entries: min(n - 1, floor(r * n)) for the next random number r.
    int pick(int n);

  private:
    // Sets the members the class form decides (mobility, player, fixedness, presses, cursor,
    // hiding, state, air movement).
    void applyForm();

    FormSpec form_;
    bool created_ = false;
    ActorHost* host_ = nullptr;
    Random* random_ = nullptr;
};

}  // namespace wh
