/*
 * Walks the bank in order to find the next question and records each answer. choose sets qa, shown
 * looks it up and judge compares the letter with it, so judge belongs after a choose.
 */
#include "screens/trivia/question_choice.h"

#include <algorithm>
#include <set>

namespace wh {

namespace {

bool holds(const std::vector<int>& list, int position) {
    return std::find(list.begin(), list.end(), position) != list.end();
}

}  // namespace

void cleanAnswered(std::vector<int>& answered, int bankSize) {
    std::set<int> seen;
    // With a bank of 88, {5, -1, 5, 90, 7} becomes {5, 7}.
    std::erase_if(answered,
                  [&](int p) { return p < 0 || p >= bankSize || !seen.insert(p).second; });
}

std::optional<int> QuestionChoice::choose(std::vector<int>& answered) {
    const int size = static_cast<int>(bank_.size());
    cleanAnswered(answered, size);
    // Cleaning first leaves distinct positions in range, so equal sizes mean that the whole bank
    // is in the list.
    if (static_cast<int>(answered.size()) == size) answered.clear();
    std::optional<int> fallback;
    for (const Question& q : bank_) {
        if (holds(ans_count, q.ndx)) continue;
        if (!holds(answered, q.ndx)) {
            qa = q.ndx;
            return qa;
        }
        if (!fallback) fallback = q.ndx;
    }
    if (fallback) qa = *fallback;
    return fallback;
}

bool QuestionChoice::judge(std::string_view letter, std::vector<int>& answered) {
    const Question* q = shown();
    const bool right = q && letter == q->ans;
    if (right && !holds(answered, q->ndx)) answered.push_back(q->ndx);
    ans_count.push_back(qa);
    return right;
}

const Question* QuestionChoice::shown() const {
    if (qa < 0 || qa >= static_cast<int>(bank_.size())) return nullptr;
    return &bank_[static_cast<size_t>(qa)];
}

}  // namespace wh
