#pragma once
// Which question the quiz asks next, and judging the answer: questions come in bank order, and a
// quiz asks the first entry the player has neither answered right in an earlier quiz (the save
// record's `trivia` list, which this changes in place) nor been asked in this quiz. When the
// record holds the whole bank a new pass through it begins.

#include <optional>
#include <string_view>
#include <vector>

#include "screens/trivia/question_bank.h"

namespace wh {

// Drops from a record's list what no bank position can be: positions outside 0..bankSize-1 and
// repeats (the first of each is kept, in order). A damaged list would otherwise never be seen as
// holding the whole bank.
void cleanAnswered(std::vector<int>& answered, int bankSize);

class QuestionChoice {
  public:
    // The bank must outlive the choice.
    explicit QuestionChoice(const std::vector<Question>& bank) : bank_(bank) {}

    // Chooses the next question and returns its position (also `qa`): the record's list is
    // cleaned, emptied when it holds the whole bank, and the first entry in neither it nor
    // `ans_count` is taken. When every entry missing from the list has been asked in this quiz
    // (possible with 86 or 87 answered right), the first entry not asked in this quiz is taken.
    // Nothing only when every entry has been asked.
    std::optional<int> choose(std::vector<int>& answered);

    // Judges a letter against the entry `qa` names (an exact match): a right answer appends the
    // position to the record's list (once). Either way the position joins `ans_count`. Returns
    // whether the answer was right.
    bool judge(std::string_view letter, std::vector<int>& answered);

    // The entry `qa` names; nullptr when the bank has no such entry.
    const Question* shown() const;

    int qa = 0;                  // the position chosen last
    std::vector<int> ans_count;  // the positions asked in this quiz, in order

  private:
    const std::vector<Question>& bank_;
};

}  // namespace wh
