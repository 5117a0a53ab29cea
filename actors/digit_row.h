#pragma once
// Writing numbers over digit strips (`Nums_`, `Numsmall_`): idle frames 0 to 9 show the digits,
// frame 10 is blank.

#include <vector>

namespace wh {

class Actor;

constexpr int kBlankDigitFrame = 10;

// Writes n in decimal, left-aligned, over the row of strips (leftmost first): strip i shows the
// i-th digit or blank where the number has none; digits beyond the row are dropped. A negative n
// is written as 0. Null strips are skipped.
void writeNumber(const std::vector<Actor*>& row, int n);

// The home's level number on two strips: below 10 "0" then n, else the first two digits.
void writeLevelNumber(Actor& numA, Actor& numB, int n);

}  // namespace wh
