#include "runtime/content/svg_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace wh::svg {

namespace {

// Coordinates beyond this are certainly a mistake and would overflow later arithmetic.
constexpr double kLargest = 1e9;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;
// Past this many digits a decimal is left to the full conversion.
constexpr size_t kShortDigits = 19;
constexpr int kLongExponent = 100000;

// A decimal number as its digits read into an integer and a power of ten, as long as it is short
// enough. Such a number whose digits and power of ten are both exact doubles is their product
// or quotient, one correctly rounded operation: the nearest double, the same as a full
// conversion gives (and the case nearly every number of a drawing is).
struct ShortDecimal {
    uint64_t digits = 0;  // wraps past kShortDigits digits, when `count` says it is unusable
    size_t count = 0;     // digits read, leading zeros included
    size_t scale = 0;     // digits after the point
    int exponent = 0;

    bool exactValue(double& out) const {
        if (count > kShortDigits || digits > kLargestExactInteger) return false;
        const long power = static_cast<long>(exponent) - static_cast<long>(scale);
        if (power < -kLargestExactPower || power > kLargestExactPower) return false;
        const double m = static_cast<double>(digits);
        out = power < 0 ? m / kExactPowers[-power] : m * kExactPowers[power];
        return true;
    }
};

// Any other decimal (digits, optional point and fraction, optional exponent; no sign).
bool readLongDecimal(std::string_view text, double& out) {
    std::string token(text);
    // from_chars wants a digit before the point.
    if (token[0] == '.') token.insert(token.begin(), '0');
    auto [end, ec] =
        std::from_chars(token.data(), token.data() + token.size(), out, std::chars_format::general);
    return ec == std::errc() && end == token.data() + token.size();
}

}  // namespace

void Scanner::skipSpace() {
    while (!atEnd() && isSpace(s_[pos_])) ++pos_;
}

void Scanner::skipCommaSpace() {
    skipSpace();
    if (!atEnd() && s_[pos_] == ',') {
        ++pos_;
        skipSpace();
    }
}

bool Scanner::atNumber() const {
    if (atEnd()) return false;
    char c = s_[pos_];
    return isDigit(c) || c == '.' || c == '-' || c == '+';
}

bool Scanner::number(double& value) {
    size_t p = pos_;
    const size_t n = s_.size();
    bool negative = false;
    if (p < n && (s_[p] == '+' || s_[p] == '-')) {
        negative = s_[p] == '-';
        ++p;
    }
    const size_t mantissaStart = p;
    ShortDecimal d;
    auto digitsFrom = [&](size_t at) {
        for (; at < n && isDigit(s_[at]); ++at)
            d.digits = d.digits * 10 + static_cast<uint64_t>(s_[at] - '0');
        return at;
    };
    p = digitsFrom(p);
    const size_t intDigits = p - mantissaStart;
    size_t fracDigits = 0;
    if (p < n && s_[p] == '.') {
        const size_t q = digitsFrom(p + 1);
        fracDigits = q - (p + 1);
        if (intDigits > 0 || fracDigits > 0) p = q;
    }
    if (intDigits == 0 && fracDigits == 0) return false;
    d.count = intDigits + fracDigits;
    d.scale = fracDigits;
    // An exponent only when digits follow, so that "2em" reads as 2 and a unit.
    if (p < n && (s_[p] == 'e' || s_[p] == 'E')) {
        size_t q = p + 1;
        const bool negativeExponent = q < n && s_[q] == '-';
        if (q < n && (s_[q] == '+' || s_[q] == '-')) ++q;
        if (q < n && isDigit(s_[q])) {
            for (; q < n && isDigit(s_[q]); ++q)
                if (d.exponent < kLongExponent) d.exponent = d.exponent * 10 + (s_[q] - '0');
            if (negativeExponent) d.exponent = -d.exponent;
            p = q;
        }
    }
    double v = 0;
    if (!d.exactValue(v) && !readLongDecimal(s_.substr(mantissaStart, p - mantissaStart), v))
        return false;
    if (!std::isfinite(v) || std::fabs(v) > kLargest) return false;
    value = negative ? -v : v;
    pos_ = p;
    return true;
}

bool Scanner::flag(bool& value) {
    if (atEnd() || (s_[pos_] != '0' && s_[pos_] != '1')) return false;
    value = s_[pos_] == '1';
    ++pos_;
    return true;
}

// Takes at most 12 bytes and turns control characters into spaces, so a line break in the data
// cannot split the message.
std::string Scanner::rest() const {
    if (atEnd()) return "end";
    std::string_view r = s_.substr(pos_, 12);
    std::string out;
    for (char c : r) out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    return out;
}

// The value may be overwritten even when the result is false: "12px" stores 12, then fails on the
// unit.
bool parseNumber(std::string_view text, double& value) {
    Scanner sc(text);
    sc.skipSpace();
    if (!sc.number(value)) return false;
    sc.skipSpace();
    return sc.atEnd();
}

// Appends to what the list already holds. Empty text succeeds and adds nothing; on failure the
// numbers before the fault stay in the list, as with "1,,2", which leaves 1.
bool parseNumberList(std::string_view text, std::vector<double>& values) {
    Scanner sc(text);
    sc.skipSpace();
    while (!sc.atEnd()) {
        double v = 0;
        if (!sc.number(v)) return false;
        values.push_back(v);
        sc.skipCommaSpace();
    }
    return true;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

LowerCase::LowerCase(std::string_view text) : view_(text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') {
            copy_ = lower(text);
            view_ = copy_;
            return;
        }
    }
}

}  // namespace wh::svg
