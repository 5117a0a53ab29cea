/*
 * Paints a text field through cairo as lines clipped to its box. The string is first cleaned into
 * UTF-8 that cairo accepts, then split into lines, and those starting inside the box are shown on
 * baselines one font height apart. Measuring and drawing share one cairo context, so the font and
 * size must be set on it before the lines are laid out.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/render/painter.h"

namespace wh {

namespace {

// Space between the box and the text on every side, as text boxes usually have.
constexpr double kGutter = 2;

// The text with every malformed UTF-8 sequence replaced by U+FFFD (cairo refuses the whole
// string otherwise) and carriage returns dropped.
std::string cleanUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    const auto* s = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // A zero byte is dropped too, because the lines reach cairo through c_str() and would end
        // at it.
        if (c == '\r' || c == 0) {
            ++i;
            continue;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        int len = 0;
        uint32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        // Checking the length first keeps the loop from reading past the end of a cut-off
        // sequence; a stray continuation byte leaves `len` at 0 and fails here too.
        bool ok = len > 0 && i + len <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Reject overlong forms, surrogates and values past U+10FFFF.
        if (ok) {
            // The smallest code point that needs this many bytes: C0 80 decodes to 0 and is
            // refused, while E2 82 AC gives 0x20AC and passes.
            const uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
            ok = cp >= minimum && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        }
        if (ok) {
            out.append(in, i, len);
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");
            // Skipping one byte only lets a good character behind a broken one survive: E2 82 41
            // becomes two U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

// Measures the pen's advance, not the inked width, so trailing spaces count.
double advance(cairo_t* cr, const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

// Lines of the text: one per '\n', and with word wrap broken at spaces so each fits `width`
// (a single word wider than the box stays whole on its line).
std::vector<std::string> layoutLines(cairo_t* cr, const std::string& text, bool wrap,
                                     double width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string para = text.substr(start, end == std::string::npos ? end : end - start);
        if (!wrap || advance(cr, para) <= width) {
            lines.push_back(para);
        } else {
            std::string line;
            std::size_t pos = 0;
            while (pos <= para.size()) {
                std::size_t space = para.find(' ', pos);
                if (space == std::string::npos) space = para.size();
                const std::string word = para.substr(pos, space - pos);
                const std::string joined = line.empty() ? word : line + " " + word;
                // At 10 units a character and a width of 50, "aa bb cc" keeps "aa bb" (exactly 50)
                // and moves "cc" down. The empty test stops an overlong first word from leaving a
                // blank line above it.
                if (!line.empty() && advance(cr, joined) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = joined;
                }
                pos = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

void Painter::paintText(const TextField& t, const Matrix& m, double alpha) {
    const TextFormat& f = t.format;
    const double a = alpha * ((f.color >> 24) & 0xFF) / 255.0;
    // The negated comparisons turn NaN away as well, and returning before cairo_save keeps save
    // and restore paired.
    if (!(a > 0) || t.text.empty() || !(f.size > 0) || !std::isfinite(f.size)) return;
    if (!(t.width > 0) || !(t.height > 0) || !std::isfinite(t.width) || !std::isfinite(t.height))
        return;
    const std::string text = cleanUtf8(t.text);

    cairo_save(cr_);
    setMatrix(m);
    // Text stays inside its box.
    cairo_rectangle(cr_, 0, 0, t.width, t.height);
    cairo_clip(cr_);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr_, f.font.empty() ? "DejaVu Sans" : f.font.c_str(),
                           CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, f.size);
    cairo_set_source_rgba(cr_, ((f.color >> 16) & 0xFF) / 255.0, ((f.color >> 8) & 0xFF) / 255.0,
                          (f.color & 0xFF) / 255.0, a);

    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    const double inner = t.width - 2 * kGutter;
    double baseline = kGutter + fe.ascent;
    for (const std::string& line : layoutLines(cr_, text, t.wordWrap, inner)) {
        // Tests the line's top, so a line only partly inside is still drawn and the clip cuts it.
        if (baseline - fe.ascent > t.height) break;
        if (!line.empty()) {
            const double w = advance(cr_, line);
            // In a box 100 wide, a line of 40 starts at 2, 30 or 58 for left, centre and right.
            double x = kGutter;
            if (f.align == TextAlign::Center) x = (t.width - w) / 2;
            if (f.align == TextAlign::Right) x = t.width - kGutter - w;
            cairo_move_to(cr_, x, baseline);
            cairo_show_text(cr_, line.c_str());
        }
        baseline += fe.height;
    }
    // The path is not part of what cairo_restore brings back, so the current point left by the
    // text is cleared here.
    cairo_new_path(cr_);
    cairo_restore(cr_);
}

}  // namespace wh
