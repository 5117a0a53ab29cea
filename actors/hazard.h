#pragma once
// What the hazard kinds share: a strike on the dog in one fixed order, and the way back to
// wandering after it. Each kind (`Wolf_`, `Cloud_`, `Spikey_`, `Mine_`, `Trap_`, `Bomb_`) is a
// class of its own on this base; the settings in which their forms differ are form data.

#include <optional>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/sound_field.h"

namespace wh {

// How a kind strikes: the set it plays and the mode it plays it in (none: the set and mode it
// rests in), whether it stops wandering for the strike, and the sound field it plays.
struct StrikeSpec {
    FrameSet Actor::*set = nullptr;
    std::optional<PlayMode> mode;
    bool stopsWandering = false;
    SoundField sound = SoundField::explosion;
};

class Hazard : public Actor {
  public:
    Hazard(std::string classPrefix, const FormSpec& form);

    // Whether this form makes the dog drop the carried sheep before it strikes (the form's
    // setting dropsSheep).
    bool dropsSheep() const { return form().dropsSheep; }

  protected:
    // The strike, in this order: a dropping form lets the carried sheep go through the sheep's
    // own drop (a sheep without one, the static sheep, is left to Heart_Loose); 32 frames of
    // immunity; the strike's set restarted from its second frame; out of `reg_mobile` when the
    // kind stops for it; its sound; then the level's Heart_Loose.
    void strike(const StrikeSpec& how);
    // Back on the idle set, played there and back for ever from its second frame.
    void wanderOn();
};

// The forms of a kind whose only difference is whether it drops the carried sheep: "standard"
// (it does not) and "dropping", both from `base`.
std::vector<FormSpec> standardAndDropping(const FormSpec& base);

}  // namespace wh
