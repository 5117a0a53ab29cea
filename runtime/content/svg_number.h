#pragma once
// Reading the number syntax of SVG attributes: "1.5.5" is 1.5 then .5, "-1-2" is -1 then -2,
// "1e-3" is one thousandth. Locale-independent; rejects values too large for stage arithmetic.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wh::svg {

class Scanner {
  public:
    explicit Scanner(std::string_view text) : s_(text) {}

    void skipSpace();
    // Whitespace with at most one comma inside.
    void skipCommaSpace();
    bool atEnd() const { return pos_ >= s_.size(); }
    char peek() const { return atEnd() ? '\0' : s_[pos_]; }
    void advance() { ++pos_; }
    size_t position() const { return pos_; }
    // Whether a number could start here (sign, digit or point).
    bool atNumber() const;
    // Reads a number at the current position (no leading space skipped). On failure the position
    // does not move.
    bool number(double& value);
    // An arc flag: the single character 0 or 1.
    bool flag(bool& value);
    // A few characters from the current position, for error messages.
    std::string rest() const;

  private:
    std::string_view s_;
    size_t pos_ = 0;
};

// The whole text (surrounding whitespace allowed) is one number.
bool parseNumber(std::string_view text, double& value);
// A list of numbers separated by whitespace and/or commas; false on anything else.
bool parseNumberList(std::string_view text, std::vector<double>& values);

std::string_view trim(std::string_view text);
// Lowercase ASCII copy.
std::string lower(std::string_view text);

// Text in ASCII lower case, copied only when it has capitals (most values have none).
class LowerCase {
  public:
    explicit LowerCase(std::string_view text);
    LowerCase(const LowerCase&) = delete;
    LowerCase& operator=(const LowerCase&) = delete;
    std::string_view view() const { return view_; }

  private:
    std::string copy_;
    std::string_view view_;
};

}  // namespace wh::svg
