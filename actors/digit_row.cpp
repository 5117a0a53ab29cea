/*
 * Defines the two digit strip kinds and turns integers into idle frame numbers.
 */
#include "actors/digit_row.h"

#include <string>

#include "actors/icon.h"

namespace wh {

const std::vector<ActorKind>& DigitStrip::kinds() {
    static const std::vector<ActorKind> all = {
        {"Nums_", "Nums_", {Icon::standardForm()}},
        {"Numsmall_", "Numsmall_", {Icon::standardForm()}},
    };
    return all;
}

void writeNumber(const std::vector<Actor*>& row, int n) {
    const std::string digits = std::to_string(n < 0 ? 0 : n);
    for (size_t i = 0; i < row.size(); ++i) {
        if (!row[i]) continue;
        // The character code minus '0' is the frame, so 42 over three strips gives frames 4, 2 and
        // 10 (blank).
        row[i]->showIdleFrame(i < digits.size() ? digits[i] - '0' : kBlankDigitFrame);
    }
}

void writeLevelNumber(Actor& numA, Actor& numB, int n) {
    if (n < 0) n = 0;
    // A single digit gets a leading zero: 7 shows 0, then 7. This also guarantees that digits[1]
    // exists further down.
    if (n < 10) {
        numA.showIdleFrame(0);
        numB.showIdleFrame(n);
        return;
    }
    const std::string digits = std::to_string(n);
    // Only the two leading digits are read, so 123 shows 1 and 2.
    numA.showIdleFrame(digits[0] - '0');
    numB.showIdleFrame(digits[1] - '0');
}

}  // namespace wh
