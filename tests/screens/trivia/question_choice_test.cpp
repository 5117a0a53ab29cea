// The order in which quizzes ask the bank's questions: quizzes of three answers played against a
// save record's list of positions answered right, from a table of starting lists and answers.

#include "screens/trivia/question_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save_record.h"

namespace wh::test {
namespace {

// A bank of 88 entries whose right letter is "a" for every position.
std::vector<Question> bankOfA() {
    std::vector<Question> bank(kTriviaBankSize);
    for (int i = 0; i < kTriviaBankSize; ++i) {
        bank[i].ndx = i;
        bank[i].ans = "a";
        bank[i].txt = "Question " + std::to_string(i) + "? \nA : x\nB : y\nC : z";
    }
    return bank;
}

// Every position but the given ones, in bank order.
std::vector<int> allBut(std::vector<int> missing) {
    std::vector<int> list;
    for (int i = 0; i < kTriviaBankSize; ++i) {
        if (std::find(missing.begin(), missing.end(), i) == missing.end()) list.push_back(i);
    }
    return list;
}

// Plays one quiz: three choices, each answered right ('R', the letter "a") or wrong ('W');
// returns the positions asked.
std::vector<int> playQuiz(const std::vector<Question>& bank, std::vector<int>& record,
                          const std::string& answers) {
    QuestionChoice quiz(bank);
    for (const char answer : answers) {
        const std::optional<int> asked = quiz.choose(record);
        if (!asked) break;
        EXPECT_EQ(quiz.judge(answer == 'R' ? "a" : "b", record), answer == 'R');
    }
    return quiz.ans_count;
}

struct QuizCase {
    const char* name;
    std::vector<int> record;              // the record's list before the quizzes
    std::vector<std::string> quizzes;     // each quiz's answers, in order
    std::vector<std::vector<int>> asked;  // what each quiz asked
    std::vector<int> after;               // the record's list after the last quiz
};

void PrintTo(const QuizCase& c, std::ostream* os) {
    *os << c.name;
}

class QuizOrder : public ::testing::TestWithParam<QuizCase> {};

TEST_P(QuizOrder, AsksInBankOrderWhatWasNotAnsweredRight) {
    const QuizCase& c = GetParam();
    const std::vector<Question> bank = bankOfA();
    std::vector<int> record = c.record;
    for (size_t i = 0; i < c.quizzes.size(); ++i) {
        EXPECT_EQ(playQuiz(bank, record, c.quizzes[i]), c.asked[i]) << "quiz " << i + 1;
    }
    EXPECT_EQ(record, c.after);
}

// The list with more positions appended.
std::vector<int> plus(std::vector<int> list, const std::vector<int>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuizOrder,
    ::testing::Values(
        QuizCase{"NewRecordAsksTheFirstThree", {}, {"WWW"}, {{0, 1, 2}}, {}},
        QuizCase{"RightAnswersAreNotAskedAgain",
                 {},
                 {"RRR", "RWR"},
                 {{0, 1, 2}, {3, 4, 5}},
                 {0, 1, 2, 3, 5}},
        QuizCase{
            "WrongAnswersAreAskedAgainNextQuiz", {}, {"WRW", "WWW"}, {{0, 1, 2}, {0, 2, 3}}, {1}},
        QuizCase{"WholeBankAtTheFirstChoiceStartsANewPass", allBut({}), {"RWW"}, {{0, 1, 2}}, {0}},
        // The 88th right answer is the second: the third choice empties the list and takes the
        // first entry this quiz has not asked.
        QuizCase{"TheEightyEighthAsTheSecondAnswer", allBut({0, 1}), {"RRR"}, {{0, 1, 2}}, {2}},
        // The 88th right answer is the third: the list is kept whole (and saved so) until the
        // next quiz's first choice empties it.
        QuizCase{"TheEightyEighthAsTheThirdAnswer",
                 allBut({0, 1, 2}),
                 {"RRR"},
                 {{0, 1, 2}},
                 plus(allBut({0, 1, 2}), {0, 1, 2})},
        QuizCase{"TheNextQuizAfterAWholeBankStartsOver",
                 allBut({0, 1, 2}),
                 {"RRR", "WRW"},
                 {{0, 1, 2}, {0, 1, 2}},
                 {1}},
        // Both entries missing from the list were answered wrong in this quiz: no entry is left,
        // so the first entry not asked in this quiz is asked, and a right answer to it does not
        // list it twice.
        QuizCase{"NoEntryFoundTakesTheFirstNotAskedInThisQuiz",
                 allBut({5, 9}),
                 {"WWR"},
                 {{5, 9, 0}},
                 allBut({5, 9})},
        // Repeats and positions outside the bank are dropped when the list is read.
        QuizCase{
            "ADamagedListIsCleaned", {3, 3, 200, -1, 0, 87, 88}, {"WWW"}, {{1, 2, 4}}, {3, 0, 87}},
        QuizCase{"ADamagedWholeBankStillStartsANewPass",
                 plus(allBut({}), {4}),
                 {"WWW"},
                 {{0, 1, 2}},
                 {}}),
    [](const ::testing::TestParamInfo<QuizCase>& p) { return std::string(p.param.name); });

TEST(QuestionChoice, JudgesTheLetterOfTheEntryOnShowExactly) {
    std::vector<Question> bank = bankOfA();
    bank[0].ans = "b";
    std::vector<int> record;
    QuestionChoice quiz(bank);
    ASSERT_EQ(quiz.choose(record), 0);
    EXPECT_EQ(quiz.shown(), &bank[0]);
    EXPECT_FALSE(quiz.judge("B", record));  // the buttons' action words are lower case
    EXPECT_TRUE(record.empty());
    ASSERT_EQ(quiz.choose(record), 1);
    EXPECT_FALSE(quiz.judge("a ", record));
    ASSERT_EQ(quiz.choose(record), 2);
    EXPECT_TRUE(quiz.judge("a", record));
    EXPECT_EQ(record, std::vector<int>{2});
    EXPECT_EQ(quiz.ans_count, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace wh::test
