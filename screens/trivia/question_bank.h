#pragma once
// The quiz's question bank: 88 multiple-choice questions in a fixed order, kept as data in the
// trivia package ("questions.json") and read, stamped and checked by the one reader below, which
// the game and the package checker share. The save record stores bank positions, so the order of
// the entries is part of what a save file means: append, never reorder.
//
//   {"questions": [{"txt": "What is a young sheep called? \nA : a calf\nB : a piglet\nC : a lamb",
//                   "ans": "c"}, ...]}

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wh {

struct Question {
    // Four lines: the question, ending in "?" or ".." and a blank, then "A : ", "B : " and
    // "C : " each followed by its choice.
    std::string txt;
    std::string ans;  // the right letter: "a", "b" or "c", the answer buttons' action words
    int ndx = 0;      // the entry's own position in the bank
};

// The bank's file in the trivia package's folder.
inline constexpr const char* kQuestionBankFile = "questions.json";

// The limits of the bank's text, in characters.
inline constexpr int kQuestionLineLimit = 78;   // the question line, its blank included
inline constexpr int kChoiceLineLimit = 26;     // a choice line, "A : " included
inline constexpr int kQuestionTextLimit = 127;  // the whole text, line breaks included
// How many entries have "a", "b" and "c" as their right letter.
inline constexpr std::array<int, 3> kAnswerSplit = {30, 31, 27};

struct QuestionBankRead {
    std::vector<Question> bank;       // in bank order, each stamped with its position
    std::vector<std::string> faults;  // one line per fault ("entry 12: ..."); empty when sound
};

// Reads the bank from its JSON text and checks its form: the bank's size (every position a save
// record may hold), the four-line form and the limits of each text, the right letters and their
// split, and that no question is asked twice. A bank with faults must not be used.
QuestionBankRead readQuestionBank(std::string_view json);

// The same for the bank file of a package folder; a missing or unreadable file is a fault.
QuestionBankRead readQuestionBankFile(const std::filesystem::path& packageFolder);

}  // namespace wh
