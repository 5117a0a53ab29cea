#include "runtime/content/svg_style.h"

#include <algorithm>
#include <cmath>

#include "runtime/content/svg_number.h"

namespace wh::svg {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The colour names artists commonly type; Inkscape itself writes #rrggbb.
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000},      {"silver", 0xC0C0C0},      {"gray", 0x808080},
    {"grey", 0x808080},       {"white", 0xFFFFFF},       {"maroon", 0x800000},
    {"red", 0xFF0000},        {"purple", 0x800080},      {"fuchsia", 0xFF00FF},
    {"magenta", 0xFF00FF},    {"green", 0x008000},       {"lime", 0x00FF00},
    {"olive", 0x808000},      {"yellow", 0xFFFF00},      {"navy", 0x000080},
    {"blue", 0x0000FF},       {"teal", 0x008080},        {"aqua", 0x00FFFF},
    {"cyan", 0x00FFFF},       {"orange", 0xFFA500},      {"pink", 0xFFC0CB},
    {"brown", 0xA52A2A},      {"gold", 0xFFD700},        {"beige", 0xF5F5DC},
    {"tan", 0xD2B48C},        {"khaki", 0xF0E68C},       {"salmon", 0xFA8072},
    {"coral", 0xFF7F50},      {"tomato", 0xFF6347},      {"crimson", 0xDC143C},
    {"indigo", 0x4B0082},     {"violet", 0xEE82EE},      {"orchid", 0xDA70D6},
    {"plum", 0xDDA0DD},       {"lavender", 0xE6E6FA},    {"turquoise", 0x40E0D0},
    {"skyblue", 0x87CEEB},    {"steelblue", 0x4682B4},   {"royalblue", 0x4169E1},
    {"darkblue", 0x00008B},   {"lightblue", 0xADD8E6},   {"darkgreen", 0x006400},
    {"lightgreen", 0x90EE90}, {"forestgreen", 0x228B22}, {"seagreen", 0x2E8B57},
    {"limegreen", 0x32CD32},  {"darkred", 0x8B0000},     {"darkgray", 0xA9A9A9},
    {"darkgrey", 0xA9A9A9},   {"lightgray", 0xD3D3D3},   {"lightgrey", 0xD3D3D3},
    {"dimgray", 0x696969},    {"dimgrey", 0x696969},     {"ivory", 0xFFFFF0},
    {"wheat", 0xF5DEB3},      {"chocolate", 0xD2691E},   {"sienna", 0xA0522D},
    {"peru", 0xCD853F},       {"goldenrod", 0xDAA520},   {"darkorange", 0xFF8C00},
    {"hotpink", 0xFF69B4},    {"deeppink", 0xFF1493},    {"snow", 0xFFFAFA},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

bool parseOpacity(std::string_view text, double& out) {
    double v = 0;
    bool percent = false;
    if (!parseNumberOrPercent(text, v, percent)) return false;
    out = clamp01(v);
    return true;
}

}  // namespace

Style Style::inheritedBy() const {
    Style s = *this;
    s.opacity = 1;
    s.displayed = true;
    s.stopColor = 0xFF000000;
    s.stopOpacity = 1;
    return s;
}

uint32_t withOpacity(uint32_t argb, double opacity) {
    const double alpha = ((argb >> 24) & 0xFF) * clamp01(opacity);
    const auto a = static_cast<uint32_t>(std::floor(alpha + 0.5));
    return (a << 24) | (argb & 0x00FFFFFF);
}

std::vector<std::pair<std::string, std::string>> parseDeclarations(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view decl = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name = lower(trim(decl.substr(0, colon)));
        std::string_view value = trim(decl.substr(colon + 1));
        const size_t bang = value.find("!important");
        if (bang != std::string_view::npos) value = trim(value.substr(0, bang));
        if (!name.empty()) out.emplace_back(std::move(name), std::string(value));
    }
    return out;
}

bool parseColor(std::string_view text, uint32_t& argb) {
    text = trim(text);
    if (text.empty()) return false;
    if (text[0] == '#') {
        std::string_view hex = text.substr(1);
        uint32_t rgb = 0;
        for (char c : hex)
            if (hexDigit(c) < 0) return false;
        if (hex.size() == 3) {
            for (char c : hex) rgb = (rgb << 8) | static_cast<uint32_t>(hexDigit(c) * 17);
        } else if (hex.size() == 6) {
            for (char c : hex) rgb = (rgb << 4) | static_cast<uint32_t>(hexDigit(c));
        } else {
            return false;
        }
        argb = 0xFF000000 | rgb;
        return true;
    }
    const std::string name = lower(text);
    if (name.rfind("rgb(", 0) == 0 && name.back() == ')') {
        std::string_view inner = std::string_view(name).substr(4, name.size() - 5);
        uint32_t rgb = 0;
        int count = 0;
        size_t pos = 0;
        while (pos <= inner.size()) {
            size_t comma = inner.find(',', pos);
            if (comma == std::string_view::npos) comma = inner.size();
            double v = 0;
            bool percent = false;
            if (count == 3 || !parseNumberOrPercent(inner.substr(pos, comma - pos), v, percent))
                return false;
            if (percent) v *= 255;
            rgb = (rgb << 8) | static_cast<uint32_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
            ++count;
            pos = comma + 1;
        }
        if (count != 3) return false;
        argb = 0xFF000000 | rgb;
        return true;
    }
    for (const NamedColor& c : kNamedColors) {
        if (name == c.name) {
            argb = 0xFF000000 | c.rgb;
            return true;
        }
    }
    return false;
}

bool parsePaint(std::string_view text, PaintValue& out) {
    text = trim(text);
    const std::string low = lower(text);
    PaintValue p;
    if (low == "none" || low == "transparent") {
        p.kind = PaintValue::Kind::None;
    } else if (low == "currentcolor") {
        p.kind = PaintValue::Kind::CurrentColor;
    } else if (low.rfind("url(", 0) == 0) {
        const size_t close = text.find(')');
        if (close == std::string_view::npos) return false;
        std::string_view ref = trim(text.substr(4, close - 4));
        if (ref.size() >= 2 && (ref.front() == '\'' || ref.front() == '"') &&
            ref.back() == ref.front())
            ref = trim(ref.substr(1, ref.size() - 2));
        if (ref.size() < 2 || ref[0] != '#') return false;
        p.kind = PaintValue::Kind::Url;
        p.id = std::string(ref.substr(1));
        std::string_view fallback = trim(text.substr(close + 1));
        if (!fallback.empty()) {
            PaintValue f;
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

bool parseLength(std::string_view text, double& value) {
    text = trim(text);
    Scanner sc(text);
    double v = 0;
    if (!sc.number(v)) return false;
    const std::string unit = lower(text.substr(sc.position()));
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

const char* const kProperties[] = {
    "fill",         "stroke",          "fill-opacity",   "stroke-opacity",    "fill-rule",
    "stroke-width", "stroke-linejoin", "stroke-linecap", "stroke-miterlimit", "color",
    "visibility",   "font-size",       "font-weight",    "text-anchor",       "opacity",
    "display",      "stop-color",      "stop-opacity",
};

}  // namespace

bool isStyleProperty(std::string_view property) {
    for (const char* p : kProperties)
        if (property == p) return true;
    return false;
}

bool applyProperty(Style& s, const Style& parent, std::string_view property,
                   std::string_view rawValue, std::string& error) {
    const std::string_view value = trim(rawValue);
    const std::string low = lower(value);
    const std::string prop(property);
    if (low == "inherit") {
        if (prop == "fill")
            s.fill = parent.fill;
        else if (prop == "stroke")
            s.stroke = parent.stroke;
        else if (prop == "fill-opacity")
            s.fillOpacity = parent.fillOpacity;
        else if (prop == "stroke-opacity")
            s.strokeOpacity = parent.strokeOpacity;
        else if (prop == "fill-rule")
            s.fillRule = parent.fillRule;
        else if (prop == "stroke-width")
            s.strokeWidth = parent.strokeWidth;
        else if (prop == "stroke-linejoin")
            s.lineJoin = parent.lineJoin;
        else if (prop == "stroke-linecap")
            s.lineCap = parent.lineCap;
        else if (prop == "stroke-miterlimit")
            s.miterLimit = parent.miterLimit;
        else if (prop == "color")
            s.color = parent.color;
        else if (prop == "visibility")
            s.visible = parent.visible;
        else if (prop == "font-size")
            s.fontSize = parent.fontSize;
        else if (prop == "font-weight")
            s.bold = parent.bold;
        else if (prop == "text-anchor")
            s.align = parent.align;
        else if (prop == "opacity")
            s.opacity = parent.opacity;
        else if (prop == "display")
            s.displayed = parent.displayed;
        else if (prop == "stop-color")
            s.stopColor = parent.stopColor;
        else if (prop == "stop-opacity")
            s.stopOpacity = parent.stopOpacity;
        return true;
    }
    bool ok = true;
    if (prop == "fill")
        ok = parsePaint(value, s.fill);
    else if (prop == "stroke")
        ok = parsePaint(value, s.stroke);
    else if (prop == "fill-opacity")
        ok = parseOpacity(value, s.fillOpacity);
    else if (prop == "stroke-opacity")
        ok = parseOpacity(value, s.strokeOpacity);
    else if (prop == "opacity")
        ok = parseOpacity(value, s.opacity);
    else if (prop == "stop-opacity")
        ok = parseOpacity(value, s.stopOpacity);
    else if (prop == "fill-rule") {
        if (low == "nonzero")
            s.fillRule = FillRule::NonZero;
        else if (low == "evenodd")
            s.fillRule = FillRule::EvenOdd;
        else
            ok = false;
    } else if (prop == "stroke-width") {
        double w = 0;
        ok = parseLength(value, w) && w >= 0;
        if (ok) s.strokeWidth = w;
    } else if (prop == "stroke-linejoin") {
        if (low == "miter" || low == "miter-clip" || low == "arcs")
            s.lineJoin = LineJoin::Miter;
        else if (low == "round")
            s.lineJoin = LineJoin::Round;
        else if (low == "bevel")
            s.lineJoin = LineJoin::Bevel;
        else
            ok = false;
    } else if (prop == "stroke-linecap") {
        if (low == "butt")
            s.lineCap = LineCap::Butt;
        else if (low == "round")
            s.lineCap = LineCap::Round;
        else if (low == "square")
            s.lineCap = LineCap::Square;
        else
            ok = false;
    } else if (prop == "stroke-miterlimit") {
        double m = 0;
        ok = parseNumber(value, m) && m >= 1;
        if (ok) s.miterLimit = m;
    } else if (prop == "color") {
        ok = parseColor(value, s.color);
    } else if (prop == "stop-color") {
        if (low == "currentcolor")
            s.stopColor = s.color;
        else
            ok = parseColor(value, s.stopColor);
    } else if (prop == "visibility") {
        if (low == "visible")
            s.visible = true;
        else if (low == "hidden" || low == "collapse")
            s.visible = false;
        else
            ok = false;
    } else if (prop == "display") {
        // Every display value but none shows the element.
        s.displayed = low != "none";
    } else if (prop == "font-size") {
        double size = 0;
        ok = parseLength(value, size) && size > 0;
        if (ok) s.fontSize = size;
    } else if (prop == "font-weight") {
        double w = 0;
        if (low == "bold" || low == "bolder")
            s.bold = true;
        else if (low == "normal" || low == "lighter")
            s.bold = false;
        else if (parseNumber(value, w))
            s.bold = w >= 600;
        else
            ok = false;
    } else if (prop == "text-anchor") {
        if (low == "start")
            s.align = TextAlign::Left;
        else if (low == "middle")
            s.align = TextAlign::Center;
        else if (low == "end")
            s.align = TextAlign::Right;
        else
            ok = false;
    }
    if (!ok) error = "bad value '" + std::string(value.substr(0, 40)) + "' for " + prop;
    return ok;
}

}  // namespace wh::svg
