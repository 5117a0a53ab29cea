/*
 * Turns SVG presentation attributes and CSS declarations into fields of a Style. nextDeclaration
 * splits a style string into name and value pairs, findProperty maps a name to its entry in
 * kRules, and applyProperty runs that entry's setter, or its inherit function for the value
 * "inherit". The setters lean on the shared parsers for colours, paints, lengths, numbers and
 * references. These parsers return false on malformed text and leave the result value as it was,
 * so a bad declaration keeps whatever the Style held before. A child's Style starts from
 * inheritedBy on its parent, and its own properties are then applied over it.
 */
#include "runtime/content/svg_style.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "runtime/content/svg_number.h"

namespace wh::svg {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The SVG and CSS colour keywords, sorted for a binary search.
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xF0F8FF},
    {"antiquewhite", 0xFAEBD7},
    {"aqua", 0x00FFFF},
    {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF},
    {"beige", 0xF5F5DC},
    {"bisque", 0xFFE4C4},
    {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD},
    {"blue", 0x0000FF},
    {"blueviolet", 0x8A2BE2},
    {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887},
    {"cadetblue", 0x5F9EA0},
    {"chartreuse", 0x7FFF00},
    {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50},
    {"cornflowerblue", 0x6495ED},
    {"cornsilk", 0xFFF8DC},
    {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF},
    {"darkblue", 0x00008B},
    {"darkcyan", 0x008B8B},
    {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xA9A9A9},
    {"darkkhaki", 0xBDB76B},
    {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F},
    {"darkorange", 0xFF8C00},
    {"darkorchid", 0x9932CC},
    {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A},
    {"darkseagreen", 0x8FBC8F},
    {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F},
    {"darkslategrey", 0x2F4F4F},
    {"darkturquoise", 0x00CED1},
    {"darkviolet", 0x9400D3},
    {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1E90FF},
    {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0},
    {"forestgreen", 0x228B22},
    {"fuchsia", 0xFF00FF},
    {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF},
    {"gold", 0xFFD700},
    {"goldenrod", 0xDAA520},
    {"gray", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xADFF2F},
    {"grey", 0x808080},
    {"honeydew", 0xF0FFF0},
    {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C},
    {"indigo", 0x4B0082},
    {"ivory", 0xFFFFF0},
    {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA},
    {"lavenderblush", 0xFFF0F5},
    {"lawngreen", 0x7CFC00},
    {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6},
    {"lightcoral", 0xF08080},
    {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2},
    {"lightgray", 0xD3D3D3},
    {"lightgreen", 0x90EE90},
    {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1},
    {"lightsalmon", 0xFFA07A},
    {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0},
    {"lime", 0x00FF00},
    {"limegreen", 0x32CD32},
    {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66CDAA},
    {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3},
    {"mediumpurple", 0x9370DB},
    {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE},
    {"mediumspringgreen", 0x00FA9A},
    {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1},
    {"moccasin", 0xFFE4B5},
    {"navajowhite", 0xFFDEAD},
    {"navy", 0x000080},
    {"oldlace", 0xFDF5E6},
    {"olive", 0x808000},
    {"olivedrab", 0x6B8E23},
    {"orange", 0xFFA500},
    {"orangered", 0xFF4500},
    {"orchid", 0xDA70D6},
    {"palegoldenrod", 0xEEE8AA},
    {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE},
    {"palevioletred", 0xDB7093},
    {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9},
    {"peru", 0xCD853F},
    {"pink", 0xFFC0CB},
    {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6},
    {"purple", 0x800080},
    {"red", 0xFF0000},
    {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1},
    {"saddlebrown", 0x8B4513},
    {"salmon", 0xFA8072},
    {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57},
    {"seashell", 0xFFF5EE},
    {"sienna", 0xA0522D},
    {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB},
    {"slateblue", 0x6A5ACD},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F},
    {"steelblue", 0x4682B4},
    {"tan", 0xD2B48C},
    {"teal", 0x008080},
    {"thistle", 0xD8BFD8},
    {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0},
    {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3},
    {"white", 0xFFFFFF},
    {"whitesmoke", 0xF5F5F5},
    {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};

// Returns the digit's value from 0 to 15 in either letter case, or -1 for other characters;
// parseColor relies on the negative result to reject bad hex text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Out-of-range opacities are clamped rather than refused: "150%" parses to 1.5 and is stored as 1,
// while "-0.2" becomes 0. Only text that is not a number or percentage fails, and then `out` is
// untouched.
bool parseOpacity(std::string_view text, double& out) {
    double v = 0;
    bool percent = false;
    if (!parseNumberOrPercent(text, v, percent)) return false;
    out = clamp01(v);
    return true;
}

}  // namespace

// Copies everything, then puts the properties that do not inherit in SVG back to their initial
// values. A new Style field therefore inherits unless it is reset here. The child of an element
// with display none gets `displayed` true again, so that flag alone does not tell whether an
// ancestor is hidden.
Style Style::inheritedBy() const {
    Style s = *this;
    s.opacity = 1;
    s.displayed = true;
    // Opaque black, in the ARGB layout used throughout: alpha in the top byte, then red, green and
    // blue.
    s.stopColor = 0xFF000000;
    s.stopOpacity = 1;
    s.clipPath.clear();
    s.mask.clear();
    s.filtered = false;
    s.overflowVisible = false;
    return s;
}

// Scales the alpha already in the colour instead of replacing it, and rounds to the nearest step.
// For 0xFFFF0000 at 0.5, 255 * 0.5 = 127.5 rounds to 128, giving 0x80FF0000. Clamping the opacity
// keeps the result within one byte, so the shift cannot lose bits.
uint32_t withOpacity(uint32_t argb, double opacity) {
    const double alpha = ((argb >> 24) & 0xFF) * clamp01(opacity);
    const auto a = static_cast<uint32_t>(std::floor(alpha + 0.5));
    return (a << 24) | (argb & 0x00FFFFFF);
}

// An iterator over "name: value; name: value" text. The caller starts `pos` at 0 and passes the
// same variable back until false is returned. Pieces with no colon or with an empty name are
// skipped, while an empty value is still reported. `out` holds views into `text`, so the text must
// outlive them.
bool nextDeclaration(std::string_view text, size_t& pos, Declaration& out) {
    while (pos <= text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view decl = text.substr(pos, end - pos);
        // Steps past the semicolon. After the last piece this is text.size() + 1, which is what
        // ends the loop; it also moves on before any `continue`, so a skipped piece cannot be read
        // twice.
        pos = end + 1;
        // The first colon divides name from value, so later colons stay in the value.
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = trim(decl.substr(0, colon));
        std::string_view value = trim(decl.substr(colon + 1));
        // The priority mark is cut off and not recorded: "red !important" yields plain "red", and
        // the order in which declarations are applied decides which one wins.
        const size_t bang = value.find("!important");
        if (bang != std::string_view::npos) value = trim(value.substr(0, bang));
        if (name.empty()) continue;
        out = {name, value};
        return true;
    }
    return false;
}

// Accepts #rgb, #rrggbb, rgb() with three parts, "transparent" and the colour keywords. `argb` is
// written only on success. Everything but "transparent" comes out fully opaque.
bool parseColor(std::string_view text, uint32_t& argb) {
    text = trim(text);
    if (text.empty()) return false;
    if (text[0] == '#') {
        std::string_view hex = text.substr(1);
        uint32_t rgb = 0;
        // All characters are checked before any are combined, because the casts below would turn a
        // -1 from hexDigit into a huge unsigned value.
        for (char c : hex)
            if (hexDigit(c) < 0) return false;
        if (hex.size() == 3) {
            // Multiplying by 17 doubles a digit, as the short form requires: 'a' is 10, and 10 *
            // 17 = 170 = 0xAA. So #f80 gives 0xFF8800.
            for (char c : hex) rgb = (rgb << 8) | static_cast<uint32_t>(hexDigit(c) * 17);
        } else if (hex.size() == 6) {
            for (char c : hex) rgb = (rgb << 4) | static_cast<uint32_t>(hexDigit(c));
        } else {
            return false;
        }
        argb = 0xFF000000 | rgb;
        return true;
    }
    const LowerCase lowered(text);
    const std::string_view name = lowered.view();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The closing bracket check also guarantees at least five characters, so the size - 5
    // below cannot wrap around.
    if (name.rfind("rgb(", 0) == 0 && name.back() == ')') {
        std::string_view inner = name.substr(4, name.size() - 5);
        uint32_t rgb = 0;
        int count = 0;
        size_t pos = 0;
        // `<=` gives an empty last part its own turn, so "rgb(1,2,3,)" reaches a fourth part and
        // is refused, and "rgb()" fails on its single empty part.
        while (pos <= inner.size()) {
            size_t comma = inner.find(',', pos);
            if (comma == std::string_view::npos) comma = inner.size();
            double v = 0;
            bool percent = false;
            // The count is tested first, so a fourth part is refused before it could shift red out
            // of its place.
            if (count == 3 || !parseNumberOrPercent(inner.substr(pos, comma - pos), v, percent))
                return false;
            // The parser has already divided a percentage by 100, so "50%" arrives as 0.5, becomes
            // 127.5 here and rounds to 128 below. Plain numbers are used on the 0 to 255 scale,
            // and values outside it are clamped, so 300 counts as 255.
            if (percent) v *= 255;
            rgb = (rgb << 8) | static_cast<uint32_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
            ++count;
            pos = comma + 1;
        }
        if (count != 3) return false;
        argb = 0xFF000000 | rgb;
        return true;
    }
    if (name == "transparent") {
        argb = 0;
        return true;
    }
    const auto* end = std::end(kNamedColors);
    // The comparison is true while the table name sorts before the wanted one, so the search stops
    // at the first name not less than it. This needs the table in strict byte order; a keyword
    // added out of place could make others impossible to find.
    const auto* it = std::lower_bound(
        std::begin(kNamedColors), end, name,
        [](const NamedColor& c, std::string_view n) { return n.compare(c.name) > 0; });
    // The search yields a position even for an unknown name, so the match itself must be
    // confirmed. The end test comes first because `end` must not be dereferenced.
    if (it == end || name != it->name) return false;
    argb = 0xFF000000 | it->rgb;
    return true;
}

// Reads a fill or stroke value: a colour, "none", "currentColor", or a url reference with an
// optional fallback paint. The result is built in a local and copied to `out` only on success.
// Here "transparent" becomes the None kind, whereas parseColor returns it as the colour 0.
bool parsePaint(std::string_view text, PaintValue& out) {
    text = trim(text);
    PaintValue p;
    if (!text.empty() && text[0] == '#') {
        p.kind = PaintValue::Kind::Color;
        if (!parseColor(text, p.color)) return false;
        out = p;
        return true;
    }
    const LowerCase lowered(text);
    const std::string_view low = lowered.view();
    if (low == "none" || low == "transparent") {
        p.kind = PaintValue::Kind::None;
    } else if (low == "currentcolor") {
        p.kind = PaintValue::Kind::CurrentColor;
    } else if (low.rfind("url(", 0) == 0) {
        // Keywords are matched on the lowered copy, but the id is cut from the original text so
        // that its letter case survives. For "url('#g1') red" the bracket is at index 9, the five
        // characters from index 4 are '#g1' with its quotes, the id becomes "g1" and the fallback
        // is red.
        const size_t close = text.find(')');
        if (close == std::string_view::npos) return false;
        std::string_view ref = trim(text.substr(4, close - 4));
        if (ref.size() >= 2 && (ref.front() == '\'' || ref.front() == '"') &&
            ref.back() == ref.front())
            ref = trim(ref.substr(1, ref.size() - 2));
        // At least one character must follow the '#', so a Url paint never has an empty id.
        if (ref.size() < 2 || ref[0] != '#') return false;
        p.kind = PaintValue::Kind::Url;
        p.id = std::string(ref.substr(1));
        std::string_view fallback = trim(text.substr(close + 1));
        if (!fallback.empty()) {
            PaintValue f;
            // The fallback goes through this same function, but another url is refused, so one
            // kind and one colour are enough to hold it.
            if (!parsePaint(fallback, f) || f.kind == PaintValue::Kind::Url) return false;
            p.hasFallback = true;
            p.fallbackKind = f.kind;
            p.fallbackColor = f.color;
        }
    } else {
        p.kind = PaintValue::Kind::Color;
        if (!parseColor(text, p.color)) return false;
    }
    out = p;
    return true;
}

// How one property is read and inherited. `set` gets the value trimmed and in lower case too,
// and is never called for "inherit".
struct PropertyRule {
    const char* name;
    // Returns false for a malformed value and must then leave `s` unchanged, since applyProperty
    // does not restore it.
    bool (*set)(Style& s, std::string_view value, std::string_view low);
    void (*inherit)(Style& s, const Style& parent);
    bool takesEmpty = false;  // an empty value is handed to `set` (else it is malformed)
};

// Adds percentages to the two-argument form: "50%" against a reference of 200 gives 100. Text
// without a percent sign goes to the other overload, and `reference` is then unused.
bool parseLength(std::string_view text, double& value, double reference) {
    std::string_view t = trim(text);
    if (!t.empty() && t.back() == '%') {
        double v = 0;
        if (!parseNumber(t.substr(0, t.size() - 1), v)) return false;
        value = v / 100 * reference;
        return true;
    }
    return parseLength(t, value);
}

// Converts absolute units to pixels at 96 to the inch; a bare number already counts as pixels.
// "12pt" is 12 * 96 / 72 = 16. Percentages and units such as "em" are refused, because nothing
// here supplies the size they would depend on.
bool parseLength(std::string_view text, double& value) {
    text = trim(text);
    Scanner sc(text);
    double v = 0;
    if (!sc.number(v)) return false;
    // What follows the number is taken as the unit, so stray text after it makes the whole length
    // fail.
    const LowerCase lowered(text.substr(sc.position()));
    const std::string_view unit = lowered.view();
    double factor = 0;
    if (unit.empty() || unit == "px")
        factor = 1;
    else if (unit == "pt")
        factor = 96.0 / 72.0;
    else if (unit == "pc")
        factor = 16;
    else if (unit == "mm")
        factor = 96.0 / 25.4;
    else if (unit == "cm")
        factor = 96.0 / 2.54;
    else if (unit == "in")
        factor = 96;
    else
        return false;
    value = v * factor;
    return true;
}

// A percentage comes back as a fraction, "50%" as 0.5, with `percent` telling the caller which
// form was written. `percent` is set even when parsing fails; `value` is not.
bool parseNumberOrPercent(std::string_view text, double& value, bool& percent) {
    text = trim(text);
    percent = !text.empty() && text.back() == '%';
    if (percent) text.remove_suffix(1);
    double v = 0;
    if (!parseNumber(text, v)) return false;
    value = percent ? v / 100 : v;
    return true;
}

namespace {

// "url(#id)" (quotes allowed) or "none" (an empty id).
bool parseReference(std::string_view text, std::string& id) {
    const LowerCase lowered(trim(text));
    const std::string_view low = lowered.view();
    if (low == "none") {
        id.clear();
        return true;
    }
    PaintValue p;
    // parsePaint does the unquoting and the '#' check. The prefix test keeps out plain colours,
    // which parsePaint would accept, and a fallback is refused because it has meaning only for
    // paints. Since a parsed id cannot be empty, an empty one clearly stands for "none".
    if (low.rfind("url(", 0) != 0 || !parsePaint(text, p) || p.hasFallback) return false;
    id = p.id;
    return true;
}

// "none", or lengths separated by commas and/or spaces, none negative.
bool parseDashes(std::string_view text, std::vector<double>& out) {
    const std::string_view t = trim(text);
    // Collected in a local so that a bad item late in the list leaves the previous dashes whole.
    // "none" succeeds with an empty list.
    std::vector<double> dashes;
    if (LowerCase(t).view() != "none") {
        size_t pos = 0;
        while (pos < t.size()) {
            size_t end = t.find_first_of(", \t\n\r", pos);
            if (end == std::string_view::npos) end = t.size();
            const std::string_view item = t.substr(pos, end - pos);
            pos = end + 1;
            // Neighbouring separators produce empty items, which are dropped: "5, 3 2" gives 5, 3
            // and 2. Text made only of separators ends with no dashes and is refused below.
            if (item.empty()) continue;
            double d = 0;
            if (!parseLength(item, d) || d < 0) return false;
            dashes.push_back(d);
        }
        if (dashes.empty()) return false;
    }
    out = std::move(dashes);
    return true;
}

// One of `names` (lower case) sets `out` to the value at the same place.
template <class T, size_t N>
bool keyword(std::string_view low, const std::pair<const char*, T> (&names)[N], T& out) {
    for (const auto& [name, value] : names) {
        if (low == name) {
            out = value;
            return true;
        }
    }
    return false;
}

// `minimum` itself is allowed unless `strict` is set. Stroke width uses 0 and so may be zero, font
// size uses a strict 0 and must be positive, and the dash offset passes -HUGE_VAL to allow
// negative lengths.
bool setLength(std::string_view value, double& out, double minimum, bool strict = false) {
    double v = 0;
    if (!parseLength(value, v) || v < minimum || (strict && v == minimum)) return false;
    out = v;
    return true;
}

// Reduces the weight to a single flag: numbers from 600 up are bold, so 500 is not and 700 is.
// "bolder" and "lighter" simply set or clear it, without looking at the parent's weight.
bool setFontWeight(Style& s, std::string_view value, std::string_view low) {
    double w = 0;
    if (low == "bold" || low == "bolder")
        s.bold = true;
    else if (low == "normal" || low == "lighter")
        s.bold = false;
    else if (parseNumber(value, w))
        s.bold = w >= 600;
    else
        return false;
    return true;
}

// The first family of a font-family list, unquoted.
bool setFontFamily(Style& s, std::string_view value) {
    std::string_view first = trim(value.substr(0, value.find(',')));
    if (first.size() >= 2 && (first.front() == '\'' || first.front() == '"') &&
        first.back() == first.front())
        first = trim(first.substr(1, first.size() - 2));
    if (first.empty()) return false;
    s.fontFamily = std::string(first);
    return true;
}

constexpr std::pair<const char*, FillRule> kFillRules[] = {{"nonzero", FillRule::NonZero},
                                                           {"evenodd", FillRule::EvenOdd}};
// The joins "miter-clip" and "arcs" are accepted but treated as a plain miter.
constexpr std::pair<const char*, LineJoin> kJoins[] = {{"miter", LineJoin::Miter},
                                                       {"miter-clip", LineJoin::Miter},
                                                       {"arcs", LineJoin::Miter},
                                                       {"round", LineJoin::Round},
                                                       {"bevel", LineJoin::Bevel}};
constexpr std::pair<const char*, LineCap> kCaps[] = {
    {"butt", LineCap::Butt}, {"round", LineCap::Round}, {"square", LineCap::Square}};
constexpr std::pair<const char*, bool> kVisibility[] = {
    {"visible", true}, {"hidden", false}, {"collapse", false}};
constexpr std::pair<const char*, bool> kOverflowVisible[] = {
    {"visible", true}, {"auto", true}, {"hidden", false}, {"scroll", false}, {"clip", false}};
constexpr std::pair<const char*, TextAlign> kAnchors[] = {
    {"start", TextAlign::Left}, {"middle", TextAlign::Center}, {"end", TextAlign::Right}};

// Makes the inherit function for a rule that copies one field. The lambda captures nothing, which
// lets it convert to the plain function pointer in PropertyRule.
#define WH_INHERIT(field) [](Style& s, const Style& p) { s.field = p.field; }

// One entry per supported property. Non-inherited properties such as opacity need an inherit
// function as well, for an explicit "inherit". Names are written in lower case and must be unique,
// because the lookup keeps only the first of two equal names.
const PropertyRule kRules[] = {
    {"fill", [](Style& s, std::string_view v, std::string_view) { return parsePaint(v, s.fill); },
     WH_INHERIT(fill), true},
    {"stroke",
     [](Style& s, std::string_view v, std::string_view) { return parsePaint(v, s.stroke); },
     WH_INHERIT(stroke), true},
    {"fill-opacity",
     [](Style& s, std::string_view v, std::string_view) { return parseOpacity(v, s.fillOpacity); },
     WH_INHERIT(fillOpacity)},
    {"stroke-opacity",
     [](Style& s, std::string_view v, std::string_view) {
         return parseOpacity(v, s.strokeOpacity);
     },
     WH_INHERIT(strokeOpacity)},
    {"opacity",
     [](Style& s, std::string_view v, std::string_view) { return parseOpacity(v, s.opacity); },
     WH_INHERIT(opacity)},
    {"stop-opacity",
     [](Style& s, std::string_view v, std::string_view) { return parseOpacity(v, s.stopOpacity); },
     WH_INHERIT(stopOpacity)},
    {"fill-rule",
     [](Style& s, std::string_view, std::string_view l) {
         return keyword(l, kFillRules, s.fillRule);
     },
     WH_INHERIT(fillRule)},
    {"clip-rule",
     [](Style& s, std::string_view, std::string_view l) {
         return keyword(l, kFillRules, s.clipRule);
     },
     WH_INHERIT(clipRule)},
    {"stroke-dasharray",
     [](Style& s, std::string_view v, std::string_view) { return parseDashes(v, s.dashes); },
     WH_INHERIT(dashes)},
    {"stroke-dashoffset",
     [](Style& s, std::string_view v, std::string_view) {
         return setLength(v, s.dashOffset, -HUGE_VAL);
     },
     WH_INHERIT(dashOffset)},
    {"clip-path",
     [](Style& s, std::string_view v, std::string_view) { return parseReference(v, s.clipPath); },
     WH_INHERIT(clipPath)},
    {"mask",
     [](Style& s, std::string_view v, std::string_view) { return parseReference(v, s.mask); },
     WH_INHERIT(mask)},
    {"marker-start",
     [](Style& s, std::string_view v, std::string_view) {
         return parseReference(v, s.markerStart);
     },
     WH_INHERIT(markerStart)},
    {"marker-mid",
     [](Style& s, std::string_view v, std::string_view) { return parseReference(v, s.markerMid); },
     WH_INHERIT(markerMid)},
    {"marker-end",
     [](Style& s, std::string_view v, std::string_view) { return parseReference(v, s.markerEnd); },
     WH_INHERIT(markerEnd)},
    // The shorthand sets all three.
    {"marker",
     [](Style& s, std::string_view v, std::string_view) {
         // On failure markerStart is left alone and the other two are not reached, so a bad
         // shorthand changes none of the three.
         if (!parseReference(v, s.markerStart)) return false;
         s.markerMid = s.markerEnd = s.markerStart;
         return true;
     },
     [](Style& s, const Style& p) {
         s.markerStart = p.markerStart;
         s.markerMid = p.markerMid;
         s.markerEnd = p.markerEnd;
     }},
    // Any filter but none (a reference or filter functions) is noted, not drawn.
    {"filter",
     [](Style& s, std::string_view, std::string_view l) {
         s.filtered = l != "none";
         return true;
     },
     WH_INHERIT(filtered)},
    {"overflow",
     [](Style& s, std::string_view, std::string_view l) {
         return keyword(l, kOverflowVisible, s.overflowVisible);
     },
     WH_INHERIT(overflowVisible)},
    {"stroke-width",
     [](Style& s, std::string_view v, std::string_view) { return setLength(v, s.strokeWidth, 0); },
     WH_INHERIT(strokeWidth)},
    {"stroke-linejoin",
     [](Style& s, std::string_view, std::string_view l) { return keyword(l, kJoins, s.lineJoin); },
     WH_INHERIT(lineJoin)},
    {"stroke-linecap",
     [](Style& s, std::string_view, std::string_view l) { return keyword(l, kCaps, s.lineCap); },
     WH_INHERIT(lineCap)},
    {"stroke-miterlimit",
     [](Style& s, std::string_view v, std::string_view) {
         double m = 0;
         // Limits below 1 are refused, since a miter's length is never less than the stroke width.
         if (!parseNumber(v, m) || m < 1) return false;
         s.miterLimit = m;
         return true;
     },
     WH_INHERIT(miterLimit)},
    {"color", [](Style& s, std::string_view v, std::string_view) { return parseColor(v, s.color); },
     WH_INHERIT(color)},
    {"stop-color",
     [](Style& s, std::string_view v, std::string_view l) {
         if (l != "currentcolor") return parseColor(v, s.stopColor);
         // Copies the colour as it stands now, so `color` has to be applied before this property
         // for its value to be picked up.
         s.stopColor = s.color;
         return true;
     },
     WH_INHERIT(stopColor)},
    {"visibility",
     [](Style& s, std::string_view, std::string_view l) {
         return keyword(l, kVisibility, s.visible);
     },
     WH_INHERIT(visible)},
    // Every display value but none shows the element.
    {"display",
     [](Style& s, std::string_view, std::string_view l) {
         s.displayed = l != "none";
         return true;
     },
     WH_INHERIT(displayed)},
    {"font-size",
     [](Style& s, std::string_view v, std::string_view) {
         return setLength(v, s.fontSize, 0, true);
     },
     WH_INHERIT(fontSize)},
    {"font-weight", setFontWeight, WH_INHERIT(bold)},
    {"font-family",
     [](Style& s, std::string_view v, std::string_view) { return setFontFamily(s, v); },
     WH_INHERIT(fontFamily)},
    {"text-anchor",
     [](Style& s, std::string_view, std::string_view l) { return keyword(l, kAnchors, s.align); },
     WH_INHERIT(align)},
};

#undef WH_INHERIT

}  // namespace

// Looks up a rule by its exact name, so the caller must supply it in lower case. Returns null for
// an unsupported property, which must be checked before calling applyProperty, as that takes a
// reference. The pointer stays valid for the life of the program because the rules are static.
const PropertyRule* findProperty(std::string_view property) {
    // Built once, on the first call. The keys are views of the string literals in kRules, so
    // nothing is copied and they cannot dangle.
    static const std::unordered_map<std::string_view, const PropertyRule*> kByName = [] {
        std::unordered_map<std::string_view, const PropertyRule*> byName;
        for (const PropertyRule& r : kRules) byName.emplace(r.name, &r);
        return byName;
    }();
    auto it = kByName.find(property);
    return it == kByName.end() ? nullptr : it->second;
}

// Applies one value to `s`. `parent` must be the parent's own Style rather than the result of
// inheritedBy, which has already reset opacity, clip path and the other fields that an explicit
// "inherit" needs. On failure `s` is unchanged and `error` describes the problem; on success
// `error` is not touched.
bool applyProperty(Style& s, const Style& parent, const PropertyRule& rule,
                   std::string_view rawValue, std::string& error) {
    const std::string_view value = trim(rawValue);
    const LowerCase low(value);
    // Handled here for every property and in any letter case, so the setters need not know the
    // word.
    if (low.view() == "inherit") {
        rule.inherit(s, parent);
        return true;
    }
    if ((!value.empty() || rule.takesEmpty) && rule.set(s, value, low.view())) return true;
    // Quotes at most the first 40 bytes, which keeps the message short when the value is very
    // long.
    error = "bad value '" + std::string(value.substr(0, 40)) + "' for " + rule.name;
    return false;
}

}  // namespace wh::svg
