#pragma once
// What the trivia screen expects of its package, as checks the screen's factory and the package
// checker share: the named objects and their classes, the question panel's text field, the
// library's sky and sounds, and the question bank, whose every question the text field must show
// whole.

#include <string>
#include <utility>
#include <vector>

#include "screens/trivia/question_bank.h"

namespace wh {

class Container;
class Library;
class Package;
class TextField;

// The instances the screen finds by name, each with the prefix of the class it must be made as
// ("" for `map_map`, a plain clip).
const std::vector<std::pair<const char*, const char*>>& triviaInstances();

// What the stage content lacks: a named instance missing or of another class, map art that does
// not begin at its origin, a question panel without its text field `output`. One line per
// fault; empty when the stage is sound.
std::vector<std::string> triviaStageFaults(const Container& stage);

// The questions of the bank that the field cuts off (drawn in its box, lines wrapped as the
// field wraps them, some ink would fall outside it): one line per such question. With wrapping
// on, a single word wider than the box is not seen.
std::vector<std::string> questionsCutOff(const TextField& field, const std::vector<Question>& bank);

// Everything above for a loaded package, with the library's `Sky`, `ButtonHit`, `MagicChime`
// and `TickTock` and the bank file of its folder.
std::vector<std::string> checkTriviaContent(const Package& package);

}  // namespace wh
