// The question bank: the shipped bank's form, counted here on its own, and the reader's faults
// for banks broken one way each (made from the shipped bank at run time).

#include "screens/trivia/question_bank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/save_record.h"
#include "runtime/device/small_file.h"
#include "tests/support/hostile_files.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {
namespace {

const std::filesystem::path kTriviaFolder =
    std::filesystem::path(WH_SOURCE_DIR) / "ressources" / "trivia";

// Read in binary, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the JSON parser then rejects.
std::string shippedText() {
    std::ifstream in(kTriviaFolder / kQuestionBankFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every fault ends with a line break, the last one too, so exact comparisons below must include
// it. No faults give an empty string.
std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += f + "\n";
    return out;
}

// The reader must report no fault, and then the same rules are checked here without its help, so a
// reader that lets too much through does not hide a bad bank.
TEST(QuestionBank, TheShippedBankHasItsFormAndLimits) {
    const QuestionBankRead read = readQuestionBankFile(kTriviaFolder);
    EXPECT_TRUE(read.faults.empty()) << joined(read.faults);
    ASSERT_EQ(read.bank.size(), 88u);
    int split[3] = {0, 0, 0};
    std::set<std::string> questions;
    for (size_t i = 0; i < read.bank.size(); ++i) {
        const Question& q = read.bank[i];
        EXPECT_EQ(q.ndx, static_cast<int>(i));
        // This has to stop the test and not just note a failure: the letter is used next as an
        // index into the three counters.
        ASSERT_TRUE(q.ans == "a" || q.ans == "b" || q.ans == "c") << i;
        ++split[q.ans[0] - 'a'];
        // "question? \nA : ...\nB : ...\nC : ..." with its limits (the text is plain ASCII).
        const size_t a = q.txt.find("\nA : "), b = q.txt.find("\nB : "), c = q.txt.find("\nC : ");
        // Find returns npos, the largest value, when a mark is missing. The chain of comparisons
        // therefore proves that all three are there and in order.
        ASSERT_TRUE(a != std::string::npos && a < b && b < c && c != std::string::npos) << i;
        const std::string question = q.txt.substr(0, a);
        EXPECT_TRUE(question.ends_with("? ") || question.ends_with(".. ")) << question;
        // The 78 include the blank at the end, because the cut is made just before the line break.
        EXPECT_LE(question.size(), 78u) << question;
        // Both positions point at line breaks, so the difference less one is the length of the
        // whole line. Of the 26 characters "A : " takes 4, which leaves 22 for the choice.
        EXPECT_LE(b - a - 1, 26u) << i;
        EXPECT_LE(c - b - 1, 26u) << i;
        EXPECT_LE(q.txt.size() - c - 1, 26u) << i;
        // The third choice runs to the end of the text, so a further line break would mean an
        // extra line.
        EXPECT_EQ(q.txt.find('\n', c + 1), std::string::npos) << i;
        // Not implied by the limits on single lines: 78 + 3 * 26 and three line breaks would come
        // to 159.
        EXPECT_LE(q.txt.size(), 127u) << i;
        EXPECT_TRUE(questions.insert(question).second) << "asked twice: " << question;
    }
    // The three counts add up to the 88 entries.
    EXPECT_EQ(split[0], 30);
    EXPECT_EQ(split[1], 31);
    EXPECT_EQ(split[2], 27);
}

// One way to spoil the bank, with the complaint it must cause. The name also becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Breakage {
    const char* name;
    std::function<void(nlohmann::json& questions)> breakIt;
    const char* fault;  // a part of the fault the reader must report
};

// GoogleTest finds this by the argument's type and prints the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const Breakage& c, std::ostream* os) {
    *os << c.name;
}

class BrokenBank : public ::testing::TestWithParam<Breakage> {};

// Each case parses the shipped text afresh, so damage never carries over. The fault is searched
// for among all those reported, since one change can break several rules: dropping an entry also
// upsets the split of letters.
TEST_P(BrokenBank, IsRefusedWithItsFault) {
    nlohmann::json json = nlohmann::json::parse(shippedText());
    GetParam().breakIt(json["questions"]);
    const QuestionBankRead read = readQuestionBank(json.dump());
    EXPECT_NE(joined(read.faults).find(GetParam().fault), std::string::npos) << joined(read.faults);
}

// An entry of the shipped bank with the right letter "a".
nlohmann::json& firstWithA(nlohmann::json& q) {
    // Returns a reference into the list, so that assigning to the result changes the bank itself.
    // A copy would leave it whole.
    for (auto& e : q)
        if (e["ans"] == "a") return e;
    return q[0];
}

// The expected numbers follow from the shipped bank: turning one "a" into "b" makes 30, 31, 27
// into 29, 32, 27.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenBank,
    ::testing::Values(
        Breakage{"AnEntryMissing", [](nlohmann::json& q) { q.erase(q.size() - 1); },
                 "the bank has 87 entries; it needs 88"},
        Breakage{"ASplitOtherThan30_31_27", [](nlohmann::json& q) { firstWithA(q)["ans"] = "b"; },
                 "split 29 a, 32 b, 27 c"},
        Breakage{"ALetterThatIsNoButton", [](nlohmann::json& q) { q[3]["ans"] = "B"; },
                 "entry 3: \"ans\" is \"B\""},
        Breakage{"AQuestionWithoutItsBlank",
                 [](nlohmann::json& q) { q[0]["txt"] = "Which?\nA : x\nB : y\nC : z"; },
                 "entry 0: its question line must end in \"?\" or \"..\" followed by a blank"},
        Breakage{"AQuestionWithoutAQuestionMark",
                 [](nlohmann::json& q) { q[5]["txt"] = "Tell me \nA : x\nB : y\nC : z"; },
                 "entry 5: its question line must end in"},
        Breakage{"AQuestionLineTooLong",
                 [](nlohmann::json& q) {
                     // 78 letters with the question mark and the blank make 80, two over the
                     // limit.
                     q[6]["txt"] = std::string(78, 'x') + "? \nA : x\nB : y\nC : z";
                 },
                 "entry 6: its question line has 80 characters; at most 78"},
        Breakage{"AChoiceLineTooLong",
                 [](nlohmann::json& q) {
                     // "B : " and 23 letters make 27, one more than a choice line may have.
                     q[7]["txt"] = "Which? \nA : x\nB : " + std::string(23, 'y') + "\nC : z";
                 },
                 "entry 7: its choice line"},
        Breakage{"AWholeTextTooLong",
                 [](nlohmann::json& q) {
                     // Each line keeps its own limit here, so only the total is at fault: 62 for
                     // the question and 3 * (1 + 4 + 22) = 81 for the choices give 143.
                     const std::string c(22, 'c');
                     q[8]["txt"] =
                         std::string(60, 'q') + "? \nA : " + c + "\nB : " + c + "\nC : " + c;
                 },
                 "entry 8: its text has 143 characters; at most 127"},
        Breakage{"AChoiceMissing",
                 [](nlohmann::json& q) { q[9]["txt"] = "Which one? \nA : x\nB : y"; },
                 "entry 9: its text has 3 line(s)"},
        Breakage{"ChoicesOutOfOrder",
                 [](nlohmann::json& q) { q[10]["txt"] = "Which one? \nB : x\nA : y\nC : z"; },
                 "entry 10: its line 2 must be \"A : \""},
        Breakage{"AnEmptyChoice",
                 [](nlohmann::json& q) { q[11]["txt"] = "Which one? \nA : x\nB : \nC : z"; },
                 "entry 11: its line 3 must be \"B : \" followed by a choice"},
        Breakage{"AQuestionAskedTwice", [](nlohmann::json& q) { q[12]["txt"] = q[2]["txt"]; },
                 "entry 12: the question"},
        Breakage{"AnUnknownKey", [](nlohmann::json& q) { q[13]["hint"] = "none"; },
                 "entry 13: unknown key \"hint\""}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });

// Three stages of failure: text that does not parse, JSON of the wrong shape, and a file that is
// not there. The first two compare the whole joined text, so a second fault would fail them as
// well.
TEST(QuestionBank, TextThatIsNoBankIsRefused) {
    EXPECT_EQ(joined(readQuestionBank("{").faults), "the bank is not well-formed JSON\n");
    EXPECT_EQ(joined(readQuestionBank("[]").faults),
              "the bank must be an object with a list \"questions\"\n");
    const QuestionBankRead missing = readQuestionBankFile(std::filesystem::path("/nonexistent"));
    ASSERT_EQ(missing.faults.size(), 1u);
    EXPECT_TRUE(missing.faults[0].starts_with("questions.json: ")) << missing.faults[0];
    EXPECT_TRUE(missing.bank.empty());
}

// A bank file that is no small regular file is refused unread, under the harness's time limit:
// a 4 GiB sparse bank used to be read whole, by the quiz and by the checker alike.
TEST(QuestionBank, AHostileBankFileIsRefusedUnread) {
    ScratchDir dir("wh-hostile-bank");
    const std::filesystem::path file = dir.path / kQuestionBankFile;
    // Resolved inside the package first: what is not a regular file there, or leads out of
    // it, is refused before any read.
    const std::map<std::string, std::string> faults = {
        {"a pipe nobody writes to", "not a regular file"},
        {"a link to /dev/zero", "file leads outside the package (through a symbolic link)"},
        {"a sparse file of 4 GiB", "is larger than 1 MiB"},
        {"one byte past the bound", "is larger than 1 MiB"},
        {"a folder", "not a regular file"},
    };
    // The reader's own limit is passed in, so the file one byte too long stays just past it if the
    // limit changes.
    for (const HostileFile& h : hostileFiles(kQuestionBankLimit)) {
        SCOPED_TRACE(h.what);
        // Clears what the last round put at the same path. A symbolic link is removed itself, and
        // its target is left alone.
        std::filesystem::remove_all(dir.path);
        h.make(file);
        // The read runs in a child, so a reader that blocks on the pipe or crashes costs one
        // failure and the remaining kinds are still tried.
        const auto told =
            textFromChild([&] { return joined(readQuestionBankFile(dir.path).faults); });
        if (!told) {
            ADD_FAILURE() << "hung or crashed";
            continue;
        }
        // The lookup throws for a kind that is not in the table, so a newly added hostile file
        // needs its expected fault here.
        EXPECT_EQ(*told, std::string("questions.json: ") + faults.at(h.what) + "\n");
    }
}

}  // namespace
}  // namespace wh::test
