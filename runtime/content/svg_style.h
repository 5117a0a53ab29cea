#pragma once
// Presentation properties of SVG elements: what a `style` declaration or a presentation attribute
// sets, how children inherit it, and the value syntax (colours, lengths, paints).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace wh::svg {

struct PaintValue {
    enum class Kind { None, Color, CurrentColor, Url };
    Kind kind = Kind::None;
    uint32_t color = 0xFF000000;  // Color: opaque ARGB
    std::string id;               // Url: the referenced element's id
    // Url: what to use when the reference is not a paint server (only when written, as SVG allows).
    bool hasFallback = false;
    Kind fallbackKind = Kind::None;
    uint32_t fallbackColor = 0xFF000000;
};

struct Style {
    static PaintValue black() {
        PaintValue p;
        p.kind = PaintValue::Kind::Color;
        return p;
    }

    // Inherited.
    PaintValue fill = black();
    PaintValue stroke;
    double fillOpacity = 1;
    double strokeOpacity = 1;
    FillRule fillRule = FillRule::NonZero;
    double strokeWidth = 1;
    LineJoin lineJoin = LineJoin::Miter;
    LineCap lineCap = LineCap::Butt;
    double miterLimit = 4;
    uint32_t color = 0xFF000000;
    bool visible = true;  // visibility
    double fontSize = 16;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    std::vector<double> dashes;  // empty: solid
    double dashOffset = 0;
    FillRule clipRule = FillRule::NonZero;
    std::string fontFamily;  // the first family named, empty when none is
    // Ids of the markers drawn at a path's vertices, empty for none.
    std::string markerStart, markerMid, markerEnd;
    // Not inherited.
    double opacity = 1;
    bool displayed = true;  // display: none hides
    uint32_t stopColor = 0xFF000000;
    double stopOpacity = 1;
    std::string clipPath;   // id of the clip path, empty for none
    std::string mask;       // id of the mask, empty for none (masks are not drawn)
    bool filtered = false;  // a filter is set (filters are not drawn)
    bool overflowVisible = false;

    // The style a child starts from: inherited properties kept, the others reset.
    Style inheritedBy() const;
};

// One `property: value` of a `style` attribute, both trimmed ("!important" dropped).
struct Declaration {
    std::string_view property, value;
};
// Reads the next declaration of `text` from `pos` on and moves `pos` past it; false when there
// is none left.
bool nextDeclaration(std::string_view text, size_t& pos, Declaration& out);

// How a property this reader knows is read; null for any other property (which is ignored).
struct PropertyRule;
const PropertyRule* findProperty(std::string_view property);
// Sets the property `rule` reads on `style`; `parent` serves "inherit". False with `error` set
// when the value is malformed or out of range; the property then keeps the value it had.
bool applyProperty(Style& style, const Style& parent, const PropertyRule& rule,
                   std::string_view value, std::string& error);

// #rgb, #rrggbb, rgb(r, g, b) (numbers or percentages), the 147 SVG colour keywords (any case)
// and transparent.
bool parseColor(std::string_view text, uint32_t& argb);
bool parsePaint(std::string_view text, PaintValue& out);
// A length in user units: a number with an optional unit px, pt, pc, mm, cm or in.
bool parseLength(std::string_view text, double& value);
// The same, also taking a percentage of `reference` (the viewport's width, height or diagonal).
bool parseLength(std::string_view text, double& value, double reference);
// A number or a percentage; a percentage gives value/100 and sets `percent`.
bool parseNumberOrPercent(std::string_view text, double& value, bool& percent);

// Multiplies the alpha of an opaque ARGB colour by `opacity` (clamped to 0..1).
uint32_t withOpacity(uint32_t argb, double opacity);

}  // namespace wh::svg
