#pragma once
// `Bomb_`: a bomb that stands still until the dog touches it. The touch lights the fuse (its
// idle set forward and back, 64 frames of immunity, the fuse's hiss) and costs nothing; when
// the fuse has burnt the bomb blasts (its `DIE` set once, the explosion) and asks the level to
// judge the blast area against the dog (`Bomb_Check`); then it is spent, showing its last `DIE`
// frame, and never touched again. Forms: "blast_area" (the blast area is the child `barrier2`)
// and "contact_area" (no blast area of its own: the contact area `barrier` serves).

#include <vector>

#include "actors/hazard.h"

namespace wh {

class Bomb_ : public Hazard {
  public:
    static const std::vector<FormSpec>& forms();
    explicit Bomb_(const FormSpec& form);

    // The area the blast is judged on, by the form; nullptr when the content lacks it.
    const DisplayObject* blastArea() const;

    // Lit (again): the fuse runs forward from the frame it shows.
    void hit_hero() override;
    // The fuse has burnt ("IDL"): the blast. The blast is over ("DIE"): spent.
    void hit_release() override;
};

}  // namespace wh
