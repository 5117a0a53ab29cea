/*
 * Parses the two viewport attributes and combines them into a scale and a shift from user units to
 * the viewport. Both parsers write their output only on success, so a caller's defaults survive
 * bad text.
 */
#include "runtime/content/svg_viewport.h"

#include <algorithm>
#include <vector>

#include "runtime/content/svg_number.h"

namespace wh::svg {

bool parseViewBox(std::string_view text, ViewBox& out) {
    std::vector<double> v;
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (!parseNumberList(text, v) || v.size() != 4 || !(v[2] > 0) || !(v[3] > 0)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool parsePreserveAspectRatio(std::string_view text, AspectRatio& out) {
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, so no separate flush is needed after the loop.
    for (char c : std::string(trim(text)) + " ") {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // "defer" is accepted but has no effect; alone it leaves no words and fails.
    if (!words.empty() && words.front() == "defer") words.erase(words.begin());
    if (words.empty() || words.size() > 2) return false;
    AspectRatio r;
    const std::string& align = words[0];
    auto axis = [](std::string_view a, AspectRatio::Align& into) {
        if (a == "Min")
            into = AspectRatio::Align::Min;
        else if (a == "Mid")
            into = AspectRatio::Align::Mid;
        else if (a == "Max")
            into = AspectRatio::Align::Max;
        else
            return false;
        return true;
    };
    if (align == "none") {
        // Both axes become None together, which lets viewBoxTransform test alignX only.
        r.alignX = r.alignY = AspectRatio::Align::None;
    } else if (align.size() != 8 || align[0] != 'x' || align[4] != 'Y' ||
               !axis(std::string_view(align).substr(1, 3), r.alignX) ||
               !axis(std::string_view(align).substr(5, 3), r.alignY)) {
        return false;
    }
    if (words.size() == 2) {
        if (words[1] == "slice")
            r.slice = true;
        else if (words[1] != "meet")
            return false;
    }
    out = r;
    return true;
}

Matrix viewBoxTransform(const ViewBox& box, const AspectRatio& ratio, double width, double height) {
    // An empty box would divide by zero below, so it gets a default Matrix instead.
    if (!(box.width > 0) || !(box.height > 0)) return {};
    double sx = width / box.width, sy = height / box.height;
    double tx = -box.x * sx, ty = -box.y * sy;
    if (ratio.alignX != AspectRatio::Align::None) {
        // For a 100 by 50 box in a 200 by 200 viewport the ratios are 2 and 4. Meet takes 2,
        // leaving 100 units of height, and Mid shifts down by 50. Slice takes 4, so the room in
        // width is -200 and Mid shifts left by 100.
        const double s = ratio.slice ? std::max(sx, sy) : std::min(sx, sy);
        sx = sy = s;
        auto offset = [](AspectRatio::Align a, double room) {
            return a == AspectRatio::Align::Min   ? 0.0
                   : a == AspectRatio::Align::Mid ? room / 2
                                                  : room;
        };
        tx = -box.x * s + offset(ratio.alignX, width - box.width * s);
        ty = -box.y * s + offset(ratio.alignY, height - box.height * s);
    }
    return Matrix{sx, 0, 0, sy, tx, ty};
}

}  // namespace wh::svg
