/*
 * Turns the quiz's JSON into questions and gathers what is wrong with it as lines of text, without
 * stopping at the first fault. The file reader loads the bytes, the text reader parses them, and
 * each entry is stamped with its index and read before the bank is checked as a whole. A file that
 * cannot be read, malformed JSON or a missing list ends the reading early with no questions. A
 * faulty entry still takes its place in the bank, so a filled bank is no sign of a sound one:
 * callers must look at the faults.
 */
#include "screens/trivia/question_bank.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/save_record.h"
#include "runtime/content/package_path.h"
#include "runtime/device/small_file.h"

namespace wh {

namespace {

using Json = nlohmann::json;

// The order is shared with kAnswerSplit: index 0 counts "a", 1 "b" and 2 "c".
constexpr std::array<const char*, 3> kLetters = {"a", "b", "c"};
constexpr std::array<const char*, 3> kChoicePrefixes = {"A : ", "B : ", "C : "};

// Characters of UTF-8 text: every byte but the continuation bytes.
int characters(std::string_view text) {
    int n = 0;
    // A continuation byte has 10 as its top bits. "é" is the two bytes C3 A9: C3 & C0 is C0 and
    // counts, A9 & C0 is 80 and does not, so the result is 1.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) out.push_back(line);
    // getline yields nothing after a final line break, so the empty last line is added by hand:
    // "a\nb\n" gives three lines, and a stray break at the end of a question's text shows up as a
    // fifth line.
    if (!text.empty() && text.back() == '\n') out.emplace_back();
    return out;
}

// The faults of one entry's text, each a short phrase.
std::vector<std::string> textFaults(const std::string& txt) {
    std::vector<std::string> faults;
    const std::vector<std::string> parts = lines(txt);
    // The checks below index four lines, so any other number of lines is reported alone.
    if (parts.size() != 4) {
        return {"its text has " + std::to_string(parts.size()) +
                " line(s); it needs the question and three choices"};
    }
    const std::string& question = parts[0];
    const bool ends = question.ends_with("? ") || question.ends_with(".. ");
    if (!ends || question.size() < 3) {
        faults.push_back("its question line must end in \"?\" or \"..\" followed by a blank");
    }
    if (characters(question) > kQuestionLineLimit) {
        faults.push_back("its question line has " + std::to_string(characters(question)) +
                         " characters; at most " + std::to_string(kQuestionLineLimit) + " fit");
    }
    for (size_t i = 0; i < kChoicePrefixes.size(); ++i) {
        const std::string& choice = parts[i + 1];
        const std::string prefix = kChoicePrefixes[i];
        if (!choice.starts_with(prefix) || choice.size() == prefix.size()) {
            faults.push_back("its line " + std::to_string(i + 2) + " must be \"" + prefix +
                             "\" followed by a choice");
        } else if (characters(choice) > kChoiceLineLimit) {
            faults.push_back("its choice line \"" + choice + "\" has " +
                             std::to_string(characters(choice)) + " characters; at most " +
                             std::to_string(kChoiceLineLimit) + " fit");
        }
    }
    // Lines that each fit can still be too long together: 78 + 3 * 26 and three line breaks make
    // 159, above the 127 allowed.
    if (characters(txt) > kQuestionTextLimit) {
        faults.push_back("its text has " + std::to_string(characters(txt)) +
                         " characters; at most " + std::to_string(kQuestionTextLimit) + " fit");
    }
    return faults;
}

// Reads one entry into `out`; its faults go to `faults`, each naming the entry.
void readEntry(const Json& entry, int position, Question& out, std::vector<std::string>& faults) {
    const std::string where = "entry " + std::to_string(position) + ": ";
    if (!entry.is_object()) {
        faults.push_back(where + "is not an object with \"txt\" and \"ans\"");
        return;
    }
    for (const auto& [key, value] : entry.items()) {
        if (key != "txt" && key != "ans") faults.push_back(where + "unknown key \"" + key + "\"");
    }
    const auto txt = entry.find("txt");
    const auto ans = entry.find("ans");
    // A member of the wrong type leaves its field in `out` empty, and the other member is still
    // read, so one pass reports both.
    if (txt == entry.end() || !txt->is_string()) {
        faults.push_back(where + "\"txt\" must be a text");
    } else {
        out.txt = txt->get<std::string>();
        for (const std::string& f : textFaults(out.txt)) faults.push_back(where + f);
    }
    if (ans == entry.end() || !ans->is_string()) {
        faults.push_back(where + "\"ans\" must be \"a\", \"b\" or \"c\"");
    } else {
        out.ans = ans->get<std::string>();
        if (out.ans != "a" && out.ans != "b" && out.ans != "c")
            faults.push_back(where + "\"ans\" is \"" + out.ans +
                             "\"; it must be \"a\", \"b\" or \"c\"");
    }
}

// Faults of the bank as a whole: its size, the split of the right letters, repeated questions.
void checkWhole(const std::vector<Question>& bank, std::vector<std::string>& faults) {
    if (static_cast<int>(bank.size()) != kTriviaBankSize) {
        faults.push_back("the bank has " + std::to_string(bank.size()) + " entries; it needs " +
                         std::to_string(kTriviaBankSize) + ", one for every position a save " +
                         "record may hold");
    }
    std::array<int, 3> split = {0, 0, 0};
    std::set<std::string> seen;
    for (const Question& q : bank) {
        // A letter outside a, b and c adds to no count, so it can upset the split as well as being
        // a fault of its entry.
        for (size_t i = 0; i < kLetters.size(); ++i) split[i] += q.ans == kLetters[i];
        // Without a line break find gives npos and the whole text is compared. Entries whose text
        // could not be read have an empty question and are not taken for repeats of one another.
        const std::string question = q.txt.substr(0, q.txt.find('\n'));
        if (!question.empty() && !seen.insert(question).second) {
            faults.push_back("entry " + std::to_string(q.ndx) + ": the question \"" + question +
                             "\" is asked by an earlier entry too");
        }
    }
    if (split != kAnswerSplit) {
        faults.push_back("the right letters are split " + std::to_string(split[0]) + " a, " +
                         std::to_string(split[1]) + " b, " + std::to_string(split[2]) +
                         " c; the bank needs " + std::to_string(kAnswerSplit[0]) + " a, " +
                         std::to_string(kAnswerSplit[1]) + " b, " +
                         std::to_string(kAnswerSplit[2]) + " c");
    }
}

}  // namespace

QuestionBankRead readQuestionBank(std::string_view text) {
    QuestionBankRead read;
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        read.faults.push_back("the bank is not well-formed JSON");
        return read;
    }
    // The order matters: operator[] on a const object needs the key to exist, so contains is asked
    // first.
    if (!json.is_object() || !json.contains("questions") || !json["questions"].is_array()) {
        read.faults.push_back("the bank must be an object with a list \"questions\"");
        return read;
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "questions") read.faults.push_back("unknown key \"" + key + "\"");
    }
    const Json& entries = json["questions"];
    for (size_t i = 0; i < entries.size(); ++i) {
        Question q;
        q.ndx = static_cast<int>(i);
        readEntry(entries[i], q.ndx, q, read.faults);
        read.bank.push_back(std::move(q));
    }
    checkWhole(read.bank, read.faults);
    return read;
}

QuestionBankRead readQuestionBankFile(const std::filesystem::path& packageFolder) {
    std::string fault;
    const auto file = resolveInside(packageFolder, kQuestionBankFile, fault);
    if (!file) return {{}, {std::string(kQuestionBankFile) + ": " + fault}};
    const SmallFile text = readSmallFile(*file, kQuestionBankLimit);
    if (text.status != SmallFile::Status::Read)
        return {{}, {std::string(kQuestionBankFile) + ": " + fileFault(text, kQuestionBankLimit)}};
    QuestionBankRead read = readQuestionBank(text.bytes);
    for (std::string& f : read.faults) f = std::string(kQuestionBankFile) + ": " + f;
    return read;
}

}  // namespace wh
