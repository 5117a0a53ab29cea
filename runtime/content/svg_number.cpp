#include "runtime/content/svg_number.h"

#include <charconv>
#include <cmath>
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
    size_t intDigits = 0, fracDigits = 0;
    while (p < n && isDigit(s_[p])) ++p, ++intDigits;
    if (p < n && s_[p] == '.') {
        size_t q = p + 1;
        while (q < n && isDigit(s_[q])) ++q, ++fracDigits;
        if (intDigits > 0 || fracDigits > 0) p = q;
    }
    if (intDigits == 0 && fracDigits == 0) return false;
    // An exponent only when digits follow, so that "2em" reads as 2 and a unit.
    if (p < n && (s_[p] == 'e' || s_[p] == 'E')) {
        size_t q = p + 1;
        if (q < n && (s_[q] == '+' || s_[q] == '-')) ++q;
        if (q < n && isDigit(s_[q])) {
            while (q < n && isDigit(s_[q])) ++q;
            p = q;
        }
    }
    std::string token(s_.substr(mantissaStart, p - mantissaStart));
    // from_chars wants a digit before the point.
    if (token[0] == '.') token.insert(token.begin(), '0');
    double v = 0;
    auto [end, ec] =
        std::from_chars(token.data(), token.data() + token.size(), v, std::chars_format::general);
    if (ec != std::errc() || end != token.data() + token.size()) return false;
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

std::string Scanner::rest() const {
    if (atEnd()) return "end";
    std::string_view r = s_.substr(pos_, 12);
    std::string out;
    for (char c : r) out += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    return out;
}

bool parseNumber(std::string_view text, double& value) {
    Scanner sc(text);
    sc.skipSpace();
    if (!sc.number(value)) return false;
    sc.skipSpace();
    return sc.atEnd();
}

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
