#pragma once
// Digit strips (`Nums_`, `Numsmall_`) and writing numbers over them: idle frames 0 to 9 show the
// digits, frame 10 is blank.

#include <vector>

#include "actors/actor.h"

namespace wh {

constexpr int kBlankDigitFrame = 10;

// A digit strip: fixed, "rR", showing one frame of its idle set at a time.
class DigitStrip : public Actor {
  public:
    // `Nums_` (large) and `Numsmall_` (small).
    static const std::vector<ActorKind>& kinds();

    DigitStrip(std::string classPrefix, const FormSpec& form)
        : Actor(std::move(classPrefix), form) {}
};

// Writes n in decimal, left-aligned, over the row of strips (leftmost first): strip i shows the
// i-th digit or blank where the number has none; digits beyond the row are dropped. A negative n
// is written as 0. Null strips are skipped.
void writeNumber(const std::vector<Actor*>& row, int n);

// The home's level number on two strips: below 10 "0" then n, else the first two digits.
void writeLevelNumber(Actor& numA, Actor& numB, int n);

}  // namespace wh
