// Reading an SVG file into the model: namespaces, the style cascade, paths and shapes,
// gradients, images, text fields, instances, symbols and their frames.

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <numbers>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>

#include "runtime/content/svg_marker.h"
#include "runtime/content/svg_model.h"
#include "runtime/content/svg_number.h"
#include "runtime/content/svg_path.h"
#include "runtime/content/svg_style.h"
#include "runtime/content/svg_transform.h"

namespace wh::svg {

namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr std::string_view kXlinkNamespace = "http://www.w3.org/1999/xlink";
// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 200;
// Longest href chain between gradients.
constexpr int kMaxGradientChain = 32;
// Most clip paths that clip each other in a row.
constexpr int kMaxClipChain = 8;
// Clones: the longest chain of clones of clones, and the most elements all the clones of one
// file may repeat (far above real art, far below what nested clones multiply into).
constexpr size_t kMaxCloneDepth = 32;
constexpr size_t kMaxClonedElements = 100000;
// Text boxes: the renderer keeps this margin inside the box and puts the first baseline one
// ascent (DejaVu Sans: 0.928 em) below it, so a field lands where Inkscape shows its text.
constexpr double kTextGutter = 2;
constexpr double kTextAscent = 0.928;
// Line height as a multiple of the font size, used to guess a box height when data-height gives
// none: two lines at size 20 come to 2 * 1.164 * 20 + 4 = 50.56.
constexpr double kTextLineHeight = 1.164;
// Guessed width of one byte of text as a multiple of the font size: ten letters at size 20 come to
// 10 * 0.6 * 20 + 4 = 124 with both gutters.
constexpr double kTextAverageAdvance = 0.6;

// A name added here needs its own branch in readGeometry, whose last branch reads whatever is left
// as a list of points. clipFor also takes these names as the shapes a clip path may hold.
bool isDrawingElement(std::string_view n) {
    return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" ||
           n == "polyline" || n == "polygon";
}

// A name added here needs its own branch in readElement, which hands what no other branch takes to
// readUse.
bool isContentElement(std::string_view n) {
    return isDrawingElement(n) || n == "g" || n == "image" || n == "text" || n == "use" ||
           n == "a" || n == "switch";
}

// Elements that are only drawn where something refers to them.
bool isDefinitionElement(std::string_view n) {
    // readContent passes over these without a warning. Gradients and clip paths are then found
    // through ids_ when a paint or clip names them, and symbols through collectSymbols.
    return n == "defs" || n == "symbol" || n == "linearGradient" || n == "radialGradient" ||
           n == "clipPath" || n == "mask" || n == "filter" || n == "marker" || n == "pattern";
}

// This decides only the wording of a warning, "unsupported" or "unknown"; the element is dropped
// either way.
bool isUnsupportedElement(std::string_view n) {
    // The transparent comparator std::less<> lets count() take a string_view without building a
    // string for the lookup.
    static const std::set<std::string, std::less<>> kKnown = {"svg",
                                                              "foreignObject",
                                                              "style",
                                                              "script",
                                                              "textPath",
                                                              "tspan",
                                                              "view",
                                                              "cursor",
                                                              "animate",
                                                              "set",
                                                              "animateTransform",
                                                              "animateMotion",
                                                              "font",
                                                              "font-face",
                                                              "stop",
                                                              "solidcolor",
                                                              "hatch",
                                                              "mesh",
                                                              "meshgradient",
                                                              "flowRoot",
                                                              "flowPara",
                                                              "flowRegion",
                                                              "flowDiv",
                                                              "flowSpan",
                                                              "color-profile",
                                                              "glyph",
                                                              "missing-glyph",
                                                              "altGlyph",
                                                              "tref",
                                                              "animateColor",
                                                              "discard",
                                                              "audio",
                                                              "video",
                                                              "canvas",
                                                              "iframe"};
    return kKnown.count(n) > 0;
}

// The language conditional content is chosen for (`systemLanguage` in a <switch>).
constexpr std::string_view kGameLanguage = "en";

class Reader {
  public:
    Reader(std::string_view text, Model& model, std::vector<ContentError>& errors)
        : text_(text), model_(model), errors_(errors) {
        for (size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
            newlines_.push_back(i);
    }

    bool run() {
        const size_t before = errors_.size();
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed =
            doc.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            add(lineAt(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0))), "",
                std::string("malformed XML: ") + parsed.description());
            return false;
        }
        pugi::xml_node root = doc.document_element();
        if (!root || localName(root) != "svg") {
            add(root ? lineOf(root) : 1, root ? root.name() : "", "not an SVG document");
            return false;
        }
        rootStyle_ = computeStyle(root, Style());
        readViewport(root);
        if (!collectIds(root, 0)) return false;
        svgDefaultOnly_ = !foreignDefault_;
        collectSymbols(root, 0);
        model_.root.element = "svg";
        model_.root.line = lineOf(root);
        readContent(root, rootStyle_, model_.root.children, false, 0);
        checkCycles();
        return errors_.size() == before;
    }

  private:
    // ---- errors and positions -------------------------------------------------------------
    int lineAt(size_t offset) const {
        return static_cast<int>(std::upper_bound(newlines_.begin(), newlines_.end(), offset) -
                                newlines_.begin()) +
               1;
    }
    int lineOf(pugi::xml_node n) const {
        const ptrdiff_t off = n.offset_debug();
        return off < 0 ? 0 : lineAt(static_cast<size_t>(off));
    }
    void add(int line, std::string element, std::string message) {
        ContentError e;
        e.file = model_.fileLabel;
        e.line = line;
        e.element = std::move(element);
        e.message = std::move(message);
        errors_.push_back(std::move(e));
    }
    void fault(pugi::xml_node n, std::string message) {
        add(lineOf(n), localNameOr(n), std::move(message));
    }
    // Something dropped or drawn otherwise than written; the document still reads.
    void warn(pugi::xml_node n, std::string message) {
        ContentError e;
        e.file = model_.fileLabel;
        e.line = lineOf(n);
        e.element = localNameOr(n);
        e.message = std::move(message);
        model_.warnings.push_back(std::move(e));
    }
    // A warning given once per file for each kind of thing the game does not draw.
    void noteOnce(pugi::xml_node n, const std::string& what) {
        noteOnce(n, what, what + " are not supported: drawn without them");
    }
    void noteOnce(pugi::xml_node n, const std::string& what, const std::string& message) {
        if (!noted_.insert(what).second) return;
        warn(n, message);
        model_.undrawn.push_back(model_.warnings.back());
    }
    std::string localNameOr(pugi::xml_node n) const {
        const std::string_view l = localName(n);
        return std::string(l.empty() ? n.name() : l);
    }

    // ---- namespaces ------------------------------------------------------------------------
    // The element's name in the SVG namespace, or "" for an element of another namespace.
    std::string_view localName(pugi::xml_node n) const {
        const std::string_view full = n.name();
        // Where every default namespace is SVG's (as in nearly every file), a name without a
        // prefix is an SVG name wherever it stands.
        if (svgDefaultOnly_ && full.find(':') == std::string_view::npos) return full;
        return declaredLocalName(n);
    }
    // The same, found from the namespace declarations around the element.
    static std::string_view declaredLocalName(pugi::xml_node n) {
        const std::string_view full = n.name();
        const size_t colon = full.find(':');
        std::string prefix =
            colon == std::string_view::npos ? "" : std::string(full.substr(0, colon));
        const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
        for (pugi::xml_node p = n; p && p.type() == pugi::node_element; p = p.parent()) {
            pugi::xml_attribute a = p.attribute(attr.c_str());
            if (a) {
                if (std::string_view(a.value()) != kSvgNamespace) return "";
                return colon == std::string_view::npos ? full : full.substr(colon + 1);
            }
        }
        // An undeclared prefix is foreign; no default namespace at all is taken as SVG.
        if (!prefix.empty()) return "";
        return full;
    }

    // A missing attribute and an empty one both give an empty view; has() tells them apart. The
    // view points into the parsed document and is good only as long as that is.
    static std::string_view attr(pugi::xml_node n, const char* name) {
        pugi::xml_attribute a = n.attribute(name);
        return a ? std::string_view(a.value()) : std::string_view();
    }
    static bool has(pugi::xml_node n, const char* name) { return bool(n.attribute(name)); }
    // The namespace a prefix stands for at `n` ("" when undeclared).
    static std::string_view namespaceOf(pugi::xml_node n, std::string_view prefix) {
        // Searches from the element outward, so the innermost declaration of the prefix wins.
        const std::string decl = "xmlns:" + std::string(prefix);
        for (pugi::xml_node p = n; p && p.type() == pugi::node_element; p = p.parent())
            if (pugi::xml_attribute a = p.attribute(decl.c_str())) return a.value();
        return {};
    }
    // SVG 2's plain href, else XLink's href whatever prefix the file gives its namespace.
    static std::string_view href(pugi::xml_node n) {
        // An empty plain href counts as absent, and the search goes on to the XLink one.
        std::string_view h = attr(n, "href");
        if (!h.empty()) return h;
        // The prefix is checked by the namespace it is bound to, not by its spelling, so "xl:href"
        // works when xmlns:xl names XLink, and "foo:href" of another namespace is passed over.
        for (pugi::xml_attribute a : n.attributes()) {
            std::string_view name = a.name();
            const size_t colon = name.find(':');
            if (colon == std::string_view::npos || name.substr(colon + 1) != "href") continue;
            if (namespaceOf(n, name.substr(0, colon)) == kXlinkNamespace) return a.value();
        }
        return {};
    }
    // An explicit data-name wins over the Inkscape label. For layers readElement clears the result
    // again.
    static std::string instanceName(pugi::xml_node n) {
        std::string_view v = attr(n, "data-name");
        if (v.empty()) v = attr(n, "inkscape:label");
        return std::string(v);
    }

    // ---- the page ----------------------------------------------------------------------------
    // The viewport's size in px from width and height (any unit; a percentage, having no outer
    // viewport, is taken of the viewBox), and the map of the viewBox onto it.
    void readViewport(pugi::xml_node root) {
        ViewBox box;
        const bool hasBox = has(root, "viewBox") && readViewBox(root, box);
        AspectRatio ratio;
        readAspectRatio(root, ratio);
        // Reads one side of the page into `out`. False means the side is unknown and must be
        // worked out from the other side or the viewBox; a missing value and "auto" get there
        // without a warning.
        auto side = [&](const char* name, double boxSize, double& out) {
            std::string_view v = trim(attr(root, name));
            if (v.empty() || v == "auto") return false;
            // With a viewBox 200 wide, width="50%" gives 100.
            if (v.back() == '%') {
                double percent = 0;
                if (hasBox && parseNumber(v.substr(0, v.size() - 1), percent) && percent > 0) {
                    out = boxSize * percent / 100;
                    return true;
                }
            } else if (parseLength(v, out) && out > 0) {
                return true;
            }
            // Reached by a malformed value, by one that is not positive, and by a percentage when
            // there is no viewBox to take it of.
            warn(root, "bad value '" + std::string(v.substr(0, 40)) + "' for " + name);
            return false;
        };
        double w = 0, h = 0;
        const bool hasW = side("width", box.width, w), hasH = side("height", box.height, h);
        if (hasBox) {
            // A missing side follows from the other by the proportions of the viewBox. For a 200
            // by 100 box with width="400" alone, h becomes 400 * 100 / 200 = 200. With neither
            // side given the page takes the size of the box.
            if (!hasW) w = hasH ? h * box.width / box.height : box.width;
            if (!hasH) h = hasW ? w * box.height / box.width : box.height;
            model_.rootTransform = viewBoxTransform(box, ratio, w, h);
            // Content is written in viewBox units, so percentages inside are of the box and not of
            // the page size in px.
            viewportW_ = box.width;
            viewportH_ = box.height;
        } else {
            // Without a viewBox the user unit is the px, and an unknown side leaves percentages
            // along it to be taken of 0.
            viewportW_ = hasW ? w : 0;
            viewportH_ = hasH ? h : 0;
        }
        // 0 tells the user of the model that this side is unknown: width="300" alone, with no
        // viewBox, gives 300 and 0.
        model_.viewportWidth = hasW || hasBox ? w : 0;
        model_.viewportHeight = hasH || hasBox ? h : 0;
    }

    // On false the callers go on as if there were no viewBox: the page is sized by width and
    // height alone, and a symbol gets no viewport of its own.
    bool readViewBox(pugi::xml_node n, ViewBox& box) {
        if (parseViewBox(attr(n, "viewBox"), box)) return true;
        warn(n, "bad value '" + std::string(attr(n, "viewBox").substr(0, 40)) + "' for viewBox");
        return false;
    }

    // A missing attribute leaves `ratio` as the caller set it up.
    void readAspectRatio(pugi::xml_node n, AspectRatio& ratio) {
        std::string_view v = attr(n, "preserveAspectRatio");
        if (!v.empty() && !parsePreserveAspectRatio(v, ratio))
            warn(n, "bad value '" + std::string(v.substr(0, 40)) + "' for preserveAspectRatio");
    }

    // ---- ids, symbols ----------------------------------------------------------------------
    bool collectIds(pugi::xml_node n, int depth) {
        if (depth > kMaxDepth) {
            fault(n, "elements nested too deep");
            return false;
        }
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            noteIdAndNamespace(c);
            if (!collectIds(c, depth + 1)) return false;
        }
        return true;
    }

    // Files the element under its id, and notes a default namespace other than SVG's.
    void noteIdAndNamespace(pugi::xml_node n) {
        bool id = false;
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string_view name = a.name();
            if (name == "id" && !id) {
                id = true;
                if (*a.value() != '\0') ids_.emplace(a.value(), n);
            } else if (name == "xmlns" && std::string_view(a.value()) != kSvgNamespace) {
                foreignDefault_ = true;
            }
        }
    }

    void addSymbol(pugi::xml_node n, Symbol symbol) {
        // The first symbol of a name stays in place. The second is an error, not a warning, so the
        // document fails to load.
        if (model_.symbolIndex.count(symbol.name)) {
            fault(n, "duplicate symbol '" + symbol.name + "'");
            return;
        }
        // The index holds positions in the vector, so the size must be taken before push_back; it
        // is the position the new symbol gets.
        model_.symbolIndex.emplace(symbol.name, model_.symbols.size());
        model_.symbols.push_back(std::move(symbol));
    }

    void readSymbolElement(pugi::xml_node c, int depth) {
        std::string_view id = attr(c, "id");
        if (id.empty()) {
            fault(c, "a symbol needs an id (its name)");
            return;
        }
        Symbol s;
        s.name = std::string(id);
        s.element = "symbol";
        s.line = lineOf(c);
        // Symbols are drawn where they are used: they inherit nothing from around them.
        const Style style = computeStyle(c, rootStyle_);
        s.opacity = style.opacity;
        noteUnsupported(c, style);
        // The viewport fields are shared by the whole reader. They are saved here and put back
        // once the children are read, or later percentages would be taken of this symbol's box.
        const double outerW = viewportW_, outerH = viewportH_;
        if (has(c, "viewBox") && readViewBox(c, s.viewBox)) {
            s.hasViewBox = true;
            readAspectRatio(c, s.ratio);
            // Without a viewBox this flag keeps its default. With one, the overflow style can turn
            // the clipping off.
            s.clipsToViewport = !style.overflowVisible;
            double w = -1, h = -1;
            // The size is stored only when it is present, parses and is not negative. Both sides
            // are read before the viewport changes below, so a percentage here is of the
            // surrounding viewport.
            if (has(c, "width") && length(c, "width", w, -1, Axis::X) && w >= 0) s.width = w;
            if (has(c, "height") && length(c, "height", h, -1, Axis::Y) && h >= 0) s.height = h;
            // Percentages inside are of the view box.
            viewportW_ = s.viewBox.width;
            viewportH_ = s.viewBox.height;
        }
        // The true marks these as direct children of a symbol, the one place where data-frame
        // groups are accepted.
        readContent(c, style.inheritedBy(), s.children, true, depth + 1);
        viewportW_ = outerW;
        viewportH_ = outerH;
        addSymbol(c, std::move(s));
    }

    // An element with an id directly inside <defs> is a symbol too.
    void readDefinedSymbol(pugi::xml_node d, std::string_view dn, int depth) {
        Symbol s;
        s.name = std::string(attr(d, "id"));
        s.element = std::string(dn);
        s.line = lineOf(d);
        if (dn == "g") {
            const Style style = computeStyle(d, rootStyle_);
            s.opacity = style.opacity;
            readTransform(d, s.transform);
            noteUnsupported(d, style);
            readContent(d, style.inheritedBy(), s.children, true, depth + 1);
        } else if (auto node = readElement(d, dn, rootStyle_, false, depth + 1)) {
            s.children.push_back(std::move(node));
        }
        addSymbol(d, std::move(s));
    }

    // Symbols in document order, wherever they are outside drawn content.
    void collectSymbols(pugi::xml_node n, int depth) {
        const bool inDefs = localName(n) == "defs";
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = localName(c);
            if (name.empty()) continue;
            if (name == "symbol") {
                readSymbolElement(c, depth);
            } else if (inDefs && isContentElement(name) && !attr(c, "id").empty()) {
                readDefinedSymbol(c, name, depth);
            } else if (depth < kMaxDepth && (name == "defs" || name == "g")) {
                collectSymbols(c, depth + 1);
            }
        }
    }

    // ---- style -----------------------------------------------------------------------------
    Style computeStyle(pugi::xml_node n, const Style& parent) {
        Style s = parent.inheritedBy();
        auto apply = [&](const PropertyRule* rule, std::string_view value) {
            std::string error;
            if (rule && !applyProperty(s, parent, *rule, value, error)) warn(n, error);
        };
        const char* style = nullptr;
        for (pugi::xml_attribute a : n.attributes()) {
            const std::string_view name = a.name();
            if (name == "style") {
                if (!style) style = a.value();
            } else if (const PropertyRule* rule = findProperty(name)) {
                // The value of an attribute that is no property (a path's data) is not read.
                apply(rule, a.value());
            }
        }
        const std::string_view declarations = style ? style : "";
        Declaration d;
        for (size_t pos = 0; nextDeclaration(declarations, pos, d);)
            apply(findProperty(LowerCase(d.property).view()), d.value);
        return s;
    }

    // Masks and filters are not drawn: the element is drawn without them.
    void noteUnsupported(pugi::xml_node n, const Style& s) {
        if (!s.mask.empty()) noteOnce(n, "masks");
        if (s.filtered) noteOnce(n, "filters");
    }

    // A transform that breaks off keeps what was read before the fault.
    bool readTransform(pugi::xml_node n, Matrix& out, const char* name = "transform") {
        // An absent attribute leaves `out` untouched and counts as success. `name` lets gradients
        // use the same reading for gradientTransform.
        std::string_view t = attr(n, name);
        if (t.empty()) return true;
        std::string error;
        if (!parseTransform(t, out, error)) {
            warn(n, error);
            return false;
        }
        return true;
    }

    // Diagonal is for sizes that belong to neither direction, such as the radius of a circle.
    enum class Axis { X, Y, Diagonal };

    // A length attribute; a percentage is of the viewport's width, height or diagonal. A bad
    // value is dropped with a warning and `fallback` stands.
    bool length(pugi::xml_node n, const char* name, double& out, double fallback = 0,
                Axis axis = Axis::Diagonal) {
        // The fallback is set first, so a missing attribute returns true with it in place. Callers
        // pass -1 where they must later tell "not given" from a real size.
        out = fallback;
        std::string_view v = attr(n, name);
        if (v.empty()) return true;
        // The diagonal is divided by the square root of 2, as SVG defines it, so a square viewport
        // gives its own side. A 300 by 400 viewport gives about 353.6, and r="10%" about 35.4.
        const double reference =
            axis == Axis::X   ? viewportW_
            : axis == Axis::Y ? viewportH_
                              : std::sqrt((viewportW_ * viewportW_ + viewportH_ * viewportH_) / 2);
        if (!parseLength(v, out, reference)) {
            warn(n, "bad number '" + std::string(v.substr(0, 40)) + "' for " + name);
            out = fallback;
            return false;
        }
        return true;
    }

    // ---- paints ----------------------------------------------------------------------------
    Paint solidOrNone(PaintValue::Kind kind, uint32_t color, const Style& s, double opacity) {
        // Both colour kinds take the opacity into the colour itself. Whatever is left gives a
        // default Paint, which draws nothing.
        if (kind == PaintValue::Kind::Color) return Paint::solid(withOpacity(color, opacity));
        if (kind == PaintValue::Kind::CurrentColor)
            return Paint::solid(withOpacity(s.color, opacity));
        return Paint();
    }

    static bool isGradient(std::string_view kind) {
        return kind == "linearGradient" || kind == "radialGradient";
    }

    Paint resolvePaint(pugi::xml_node el, const PaintValue& value, double opacity, const Style& s,
                       const Path& path) {
        if (value.kind != PaintValue::Kind::Url)
            return solidOrNone(value.kind, value.color, s, opacity);
        auto it = ids_.find(value.id);
        const std::string_view what = it == ids_.end() ? "" : localName(it->second);
        if (isGradient(what)) return gradient(it->second, opacity, path);
        if (what == "pattern") return pattern(el, it->second, opacity, path);
        if (value.hasFallback)
            return solidOrNone(value.fallbackKind, value.fallbackColor, s, opacity);
        // Drawn with no paint (SVG 2), and said.
        warn(el, it == ids_.end() ? "missing gradient '#" + value.id + "'"
                                  : "'#" + value.id + "' is not a gradient or pattern");
        return Paint();
    }

    // The paint server `start` and those it takes attributes and content from through its
    // href, in order, each of a kind `sameKind` accepts. Empty when the references lead back.
    std::vector<pugi::xml_node> serverChain(pugi::xml_node start,
                                            bool (*sameKind)(std::string_view), const char* what) {
        std::vector<pugi::xml_node> chain{start};
        for (pugi::xml_node cur = start;;) {
            std::string_view h = href(cur);
            if (h.empty()) break;
            // A reference that leads nowhere is dropped: the server keeps what it has.
            if (h[0] != '#') {
                warn(cur, std::string("bad ") + what + " reference '" +
                              std::string(h.substr(0, 40)) + "'");
                break;
            }
            auto it = ids_.find(h.substr(1));
            if (it == ids_.end() || !sameKind(localName(it->second))) {
                warn(cur,
                     std::string("missing ") + what + " '" + std::string(h.substr(0, 40)) + "'");
                break;
            }
            if (std::find(chain.begin(), chain.end(), it->second) != chain.end() ||
                chain.size() >= kMaxGradientChain) {
                warn(cur, std::string(what) + " references lead back to '" +
                              std::string(h.substr(0, 40)) + "'");
                return {};
            }
            chain.push_back(it->second);
            cur = it->second;
        }
        return chain;
    }

    // The first value of the attribute along a chain, with the element that gives it.
    static std::pair<pugi::xml_node, std::string_view> lookup(
        const std::vector<pugi::xml_node>& chain, const char* name) {
        for (pugi::xml_node n : chain)
            if (has(n, name)) return {n, attr(n, name)};
        return {pugi::xml_node(), std::string_view()};
    }

    // "userSpaceOnUse" or "objectBoundingBox" (else `boxDefault`, with a warning when written).
    bool boxUnits(const std::vector<pugi::xml_node>& chain, const char* name, bool boxDefault) {
        auto [node, units] = lookup(chain, name);
        if (units == "userSpaceOnUse") return false;
        if (units == "objectBoundingBox") return true;
        if (!units.empty())
            warn(node, "bad value '" + std::string(units.substr(0, 40)) + "' for " + name);
        return boxDefault;
    }

    // A coordinate of a paint server: a fraction or percentage of the box in bounding-box
    // units, else a length with percentages of the viewport along `axis`.
    double serverCoordinate(const std::vector<pugi::xml_node>& chain, const char* name,
                            double fallback, bool box, Axis axis) {
        auto [n, v] = lookup(chain, name);
        if (!n) return fallback;
        double value = 0;
        bool percent = false;
        if (!parseNumberOrPercent(v, value, percent) && !(!box && parseLength(v, value))) {
            warn(n, "bad number '" + std::string(v.substr(0, 40)) + "' for " + name);
            return fallback;
        }
        if (!percent || box) return value;
        return value * (axis == Axis::X ? viewportW_
                        : axis == Axis::Y
                            ? viewportH_
                            : std::sqrt((viewportW_ * viewportW_ + viewportH_ * viewportH_) / 2));
    }

    // The axis a gradient's coordinate lies along (x1, cx, fx; y1, cy, fy; r is neither).
    static Axis axisOf(std::string_view name) {
        if (name.find('x') != std::string_view::npos) return Axis::X;
        if (name.find('y') != std::string_view::npos) return Axis::Y;
        return Axis::Diagonal;
    }

    static Rect geometryBox(const Path& path) {
        BoundsBuilder bounds;
        addPathBounds(path, Matrix(), bounds);
        return bounds.rect();
    }

    // ---- gradients -------------------------------------------------------------------------
    Paint gradient(pugi::xml_node g, double opacity, const Path& path) {
        const std::vector<pugi::xml_node> chain = serverChain(g, isGradient, "gradient");
        if (chain.empty()) return Paint();
        Paint p;
        p.kind = localName(g) == "linearGradient" ? Paint::Kind::LinearGradient
                                                  : Paint::Kind::RadialGradient;
        const bool box = boxUnits(chain, "gradientUnits", true);
        if (!gradientGeometry(chain, box, p)) return Paint();
        auto [spreadNode, spread] = lookup(chain, "spreadMethod");
        if (spread == "reflect")
            p.spread = Paint::Spread::Reflect;
        else if (spread == "repeat")
            p.spread = Paint::Spread::Repeat;
        else if (!spread.empty() && spread != "pad")
            warn(spreadNode,
                 "bad value '" + std::string(spread.substr(0, 40)) + "' for spreadMethod");
        Matrix gt;
        if (auto [gtNode, gtText] = lookup(chain, "gradientTransform"); gtNode)
            readTransform(gtNode, gt, "gradientTransform");
        gradientStops(chain, opacity, p.stops);
        if (p.stops.empty()) return Paint();
        if (p.stops.size() == 1) return Paint::solid(p.stops[0].color);
        if (box) {
            const Rect r = geometryBox(path);
            if (r.width <= 0 || r.height <= 0) return Paint();
            gt = Matrix{r.width, 0, 0, r.height, r.x, r.y} * gt;
        }
        p.gradientTransform = gt;
        return p;
    }

    // The line or circles of a gradient; false for a negative radius.
    bool gradientGeometry(const std::vector<pugi::xml_node>& chain, bool box, Paint& p) {
        auto coord = [&](const char* name, double fallback) {
            return serverCoordinate(chain, name, fallback, box, axisOf(name));
        };
        if (p.kind == Paint::Kind::LinearGradient) {
            p.x1 = coord("x1", 0);
            p.y1 = coord("y1", 0);
            p.x2 = coord("x2", 1);
            p.y2 = coord("y2", 0);
            return true;
        }
        p.cx = coord("cx", 0.5);
        p.cy = coord("cy", 0.5);
        p.r = coord("r", 0.5);
        p.fx = coord("fx", p.cx);
        p.fy = coord("fy", p.cy);
        if (p.r >= 0) return true;
        warn(chain.front(), "a negative gradient radius");
        return false;
    }

    // Stops come from the first gradient of the chain that has any.
    void gradientStops(const std::vector<pugi::xml_node>& chain, double opacity,
                       std::vector<GradientStop>& stops) {
        for (pugi::xml_node n : chain) {
            for (pugi::xml_node stop : n.children()) {
                if (stop.type() != pugi::node_element || localName(stop) != "stop") continue;
                double offset = 0;
                bool percent = false;
                std::string_view off = attr(stop, "offset");
                if (!off.empty() && !parseNumberOrPercent(off, offset, percent)) {
                    warn(stop, "bad number '" + std::string(off.substr(0, 40)) + "' for offset");
                    offset = 0;
                }
                offset = std::clamp(offset, 0.0, 1.0);
                if (!stops.empty()) offset = std::max(offset, stops.back().offset);
                const Style ss = computeStyle(stop, Style());
                stops.push_back({offset, withOpacity(ss.stopColor, ss.stopOpacity * opacity)});
            }
            if (!stops.empty()) return;
        }
    }

    // ---- patterns --------------------------------------------------------------------------
    static bool isPattern(std::string_view kind) { return kind == "pattern"; }

    // A pattern: its tile's rectangle in pattern space (x, y, width and height in bounding-box
    // units unless patternUnits says otherwise), its content (from the first pattern of the
    // chain that has any, in user units unless patternContentUnits or a viewBox says
    // otherwise), and patternTransform.
    Paint pattern(pugi::xml_node el, pugi::xml_node pat, double opacity, const Path& path) {
        const std::vector<pugi::xml_node> chain = serverChain(pat, isPattern, "pattern");
        if (chain.empty()) return Paint();
        const bool box = boxUnits(chain, "patternUnits", true);
        const bool contentBox = boxUnits(chain, "patternContentUnits", false);
        const Rect bbox = box || contentBox ? geometryBox(path) : Rect();
        Paint p;
        p.kind = Paint::Kind::Pattern;
        p.opacity = opacity;
        Rect& r = p.tileRect;
        r.x = serverCoordinate(chain, "x", 0, box, Axis::X);
        r.y = serverCoordinate(chain, "y", 0, box, Axis::Y);
        r.width = serverCoordinate(chain, "width", 0, box, Axis::X);
        r.height = serverCoordinate(chain, "height", 0, box, Axis::Y);
        if (box)
            r = {bbox.x + r.x * bbox.width, bbox.y + r.y * bbox.height, r.width * bbox.width,
                 r.height * bbox.height};
        // A tile of no size paints nothing.
        if (!(r.width > 0) || !(r.height > 0)) return Paint();
        if (auto [node, text] = lookup(chain, "patternTransform"); node)
            readTransform(node, p.gradientTransform, "patternTransform");
        ViewBox vb;
        if (auto [node, text] = lookup(chain, "viewBox"); node && readViewBox(node, vb)) {
            AspectRatio ratio;
            if (auto [rn, rt] = lookup(chain, "preserveAspectRatio"); rn)
                readAspectRatio(rn, ratio);
            p.tileContent = viewBoxTransform(vb, ratio, r.width, r.height);
        } else if (contentBox) {
            if (!(bbox.width > 0) || !(bbox.height > 0)) return Paint();
            p.tileContent = Matrix::scaling(bbox.width, bbox.height);
        }
        p.tile = patternTile(el, chain);
        return p.tile ? p : Paint();
    }

    // The display objects of a pattern's content, made once for every shape it paints.
    std::shared_ptr<const DisplayObject> patternTile(pugi::xml_node el,
                                                     const std::vector<pugi::xml_node>& chain) {
        pugi::xml_node owner = chain.front();
        for (pugi::xml_node n : chain) {
            if (n.find_child([](pugi::xml_node c) { return c.type() == pugi::node_element; })) {
                owner = n;
                break;
            }
        }
        auto cached = tiles_.find(owner);
        if (cached != tiles_.end()) return cached->second;
        if (std::find(readingPatterns_.begin(), readingPatterns_.end(), owner) !=
            readingPatterns_.end()) {
            warn(el, "pattern '#" + std::string(attr(owner, "id")) + "' is drawn inside itself");
            return nullptr;
        }
        readingPatterns_.push_back(owner);
        ++cloneOnly_;
        // A pattern's content inherits from where the pattern is written, not where it is used.
        std::vector<std::unique_ptr<Node>> nodes;
        readContent(owner, computeStyle(owner, rootStyle_), nodes, false, 1);
        --cloneOnly_;
        readingPatterns_.pop_back();
        auto tile = buildTile(model_, nodes, errors_);
        tiles_.emplace(owner, tile);
        return tile;
    }

    // ---- content ---------------------------------------------------------------------------
    static bool isSkipped(std::string_view name) {
        // The empty name stands for elements of other namespaces, such as an editor's private
        // data, which are dropped without a warning.
        return name.empty() || name == "metadata" || name == "title" || name == "desc";
    }

    void readContent(pugi::xml_node parent, const Style& parentStyle,
                     std::vector<std::unique_ptr<Node>>& out, bool symbolTop, int depth) {
        for (pugi::xml_node c : parent.children()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = localName(c);
            // Definitions are read on their own and only matter where referenced.
            if (isSkipped(name) || isDefinitionElement(name)) continue;
            if (depth >= kMaxDepth) {
                fault(c, "elements nested too deep");
                continue;
            }
            if (auto node = readElement(c, name, parentStyle, symbolTop, depth + 1))
                out.push_back(std::move(node));
        }
    }

    // Whether the conditions of a <switch> child hold: no extension is required (the game
    // supports none) and, when it names languages, one of them is the game's.
    static bool conditionsHold(pugi::xml_node n) {
        // The attribute counts by being there, even with an empty value.
        if (has(n, "requiredExtensions")) return false;
        if (!has(n, "systemLanguage")) return true;
        std::string_view list = attr(n, "systemLanguage");
        size_t pos = 0;
        // Takes the list apart at its commas. An empty attribute yields one empty tag, which
        // matches nothing, so the condition fails.
        while (pos <= list.size()) {
            size_t end = list.find(',', pos);
            if (end == std::string_view::npos) end = list.size();
            const std::string tag = lower(trim(list.substr(pos, end - pos)));
            pos = end + 1;
            // Matches the language itself or a region of it: "en" and "en-US" hold, while "eng"
            // does not, because the character after the prefix must be a hyphen.
            if (tag == kGameLanguage ||
                (tag.size() > kGameLanguage.size() && tag.rfind(kGameLanguage, 0) == 0 &&
                 tag[kGameLanguage.size()] == '-'))
                return true;
        }
        return false;
    }

    std::unique_ptr<Node> readElement(pugi::xml_node el, std::string_view name,
                                      const Style& parentStyle, bool symbolTop, int depth) {
        if (!isContentElement(name)) {
            warn(el, isUnsupportedElement(name) ? "unsupported element" : "unknown element");
            return nullptr;
        }
        if (clonesPastBound(el)) return nullptr;
        const Style s = computeStyle(el, parentStyle);
        noteUnsupported(el, s);
        auto node = std::make_unique<Node>();
        node->element = name;
        node->line = lineOf(el);
        // What a clone repeats is not named: names belong to the objects themselves.
        if (cloning_.empty()) node->name = instanceName(el);
        node->opacity = s.opacity;
        node->visible = s.displayed && s.visible;
        readTransform(el, node->transform);

        if (name == "g" || name == "a") {
            node->kind = Node::Kind::Group;
            node->layer = name == "g" && attr(el, "inkscape:groupmode") == "layer";
            if (has(el, "data-frame") && cloning_.empty()) {
                if (symbolTop)
                    node->frame = true;
                else
                    fault(el, "a data-frame group must be a direct child of a symbol");
            }
            if (node->layer) node->name.clear();  // a layer's label is not an instance name
            readContent(el, s, node->children, false, depth);
        } else if (name == "switch") {
            // The first child whose conditions hold is drawn, the others are not.
            node->kind = Node::Kind::Group;
            for (pugi::xml_node c : el.children()) {
                if (c.type() != pugi::node_element) continue;
                const std::string_view childName = localName(c);
                if (isSkipped(childName) || isDefinitionElement(childName)) continue;
                if (!conditionsHold(c)) continue;
                if (depth >= kMaxDepth) {
                    fault(c, "elements nested too deep");
                } else if (auto child = readElement(c, childName, s, false, depth + 1)) {
                    node->children.push_back(std::move(child));
                }
                break;
            }
        } else if (isDrawingElement(name)) {
            node = withMarkers(el, name, s, readDrawing(el, name, s, std::move(node)));
        } else if (name == "image") {
            node = readImage(el, std::move(node));
        } else if (name == "text") {
            node = readText(el, s, std::move(node));
        } else {
            node = readUse(el, s, std::move(node), depth);
        }
        if (node && !s.clipPath.empty()) {
            // A <use> is clipped where it stands, outside the shift by its x and y.
            Matrix shift;
            if (name == "use") {
                double x = 0, y = 0;
                parseLength(attr(el, "x"), x, viewportW_);
                parseLength(attr(el, "y"), y, viewportH_);
                shift = Matrix::translation(x, y);
            }
            node->clip = transformedClip(clipFor(el, s.clipPath, *node, shift), shift.inverted());
        }
        return node;
    }

    // The outline of a basic shape or path in its own coordinates. Faults are warnings: a path
    // whose data breaks off keeps what was read before the fault, a shape with a bad or
    // negative size draws nothing.
    void readGeometry(pugi::xml_node el, std::string_view name, Path& path) {
        if (name == "path") {
            std::string error;
            if (!parsePathData(attr(el, "d"), path, error)) warn(el, error);
        } else if (name == "rect") {
            double x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0;
            const bool ok = length(el, "x", x, 0, Axis::X) & length(el, "y", y, 0, Axis::Y) &
                            length(el, "width", w, 0, Axis::X) &
                            length(el, "height", h, 0, Axis::Y) &
                            length(el, "rx", rx, -1, Axis::X) & length(el, "ry", ry, -1, Axis::Y);
            if (ok && (w < 0 || h < 0)) {
                warn(el, "a negative width or height");
                return;
            }
            if (rx < 0 && ry < 0)
                rx = ry = 0;
            else if (rx < 0)
                rx = ry;
            else if (ry < 0)
                ry = rx;
            rx = std::min(rx, w / 2);
            ry = std::min(ry, h / 2);
            if (w > 0 && h > 0) appendRect(path, x, y, w, h, rx, ry);
        } else if (name == "circle") {
            double cx = 0, cy = 0, r = 0;
            const bool ok = length(el, "cx", cx, 0, Axis::X) & length(el, "cy", cy, 0, Axis::Y) &
                            length(el, "r", r);
            if (ok && r < 0) {
                warn(el, "a negative radius");
                return;
            }
            if (r > 0) appendEllipse(path, cx, cy, r, r);
        } else if (name == "ellipse") {
            double cx = 0, cy = 0, rx = 0, ry = 0;
            length(el, "cx", cx, 0, Axis::X);
            length(el, "cy", cy, 0, Axis::Y);
            length(el, "rx", rx, -1, Axis::X);
            length(el, "ry", ry, -1, Axis::Y);
            if (rx < 0) rx = ry;
            if (ry < 0) ry = rx;
            if (rx > 0 && ry > 0) appendEllipse(path, cx, cy, rx, ry);
        } else if (name == "line") {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            length(el, "x1", x1, 0, Axis::X);
            length(el, "y1", y1, 0, Axis::Y);
            length(el, "x2", x2, 0, Axis::X);
            length(el, "y2", y2, 0, Axis::Y);
            path.moveTo(x1, y1);
            path.lineTo(x2, y2);
        } else {  // polyline, polygon: the pairs read before a fault are drawn
            std::vector<double> v;
            std::string_view points = attr(el, "points");
            if (!parseNumberList(points, v))
                warn(el, "bad number in points '" + std::string(points.substr(0, 40)) + "'");
            if (v.size() % 2 != 0) {
                if (v.size() == parseCount(points))
                    warn(el, "an odd number of coordinates in points");
                v.pop_back();
            }
            for (size_t i = 0; i + 1 < v.size(); i += 2) {
                if (i == 0)
                    path.moveTo(v[i], v[i + 1]);
                else
                    path.lineTo(v[i], v[i + 1]);
            }
            if (name == "polygon" && !v.empty()) path.close();
        }
    }

    // How many numbers the whole list holds when it reads without a fault (else npos).
    static size_t parseCount(std::string_view list) {
        // npos can never equal the size of a list, so a faulty list fails the comparison in
        // readGeometry.
        std::vector<double> v;
        return parseNumberList(list, v) ? v.size() : std::string::npos;
    }

    std::unique_ptr<Node> readDrawing(pugi::xml_node el, std::string_view name, const Style& s,
                                      std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Drawing;
        Path& path = node->item.path;
        readGeometry(el, name, path);
        ShapeItem& item = node->item;
        // A line has no inside to fill.
        if (name != "line") item.fill = resolvePaint(el, s.fill, s.fillOpacity, s, path);
        item.stroke = resolvePaint(el, s.stroke, s.strokeOpacity, s, path);
        item.fillRule = s.fillRule;
        item.strokeWidth = s.strokeWidth;
        item.lineJoin = s.lineJoin;
        item.lineCap = s.lineCap;
        item.miterLimit = s.miterLimit;
        item.dashes = s.dashes;
        item.dashOffset = s.dashOffset;
        return node;
    }

    // ---- markers ---------------------------------------------------------------------------
    // A marker as written: its content (read once) and how it is placed at a vertex.
    struct MarkerShape {
        std::vector<std::unique_ptr<Node>> content;
        Matrix toViewport;        // its viewBox onto its viewport, less the reference point
        bool strokeUnits = true;  // scaled by the stroke width
        enum class Orient { Angle, Auto, AutoStartReverse };
        Orient orient = Orient::Angle;
        double angle = 0;
        std::shared_ptr<const ClipRegion> clip;  // in the content's coordinates, or null
    };

    static bool takesMarkers(std::string_view name) {
        return name == "path" || name == "line" || name == "polyline" || name == "polygon";
    }

    // The drawing, and in a group with it the markers its style puts on its vertices.
    std::unique_ptr<Node> withMarkers(pugi::xml_node el, std::string_view name, const Style& s,
                                      std::unique_ptr<Node> drawing) {
        if (!drawing || !takesMarkers(name) ||
            (s.markerStart.empty() && s.markerMid.empty() && s.markerEnd.empty()))
            return drawing;
        const std::vector<MarkerVertex> vertices = markerVertices(drawing->item.path);
        if (vertices.empty()) return drawing;
        auto group = std::make_unique<Node>();
        static_cast<NodeFields&>(*group) = *drawing;
        group->kind = Node::Kind::Group;
        group->item = ShapeItem();
        drawing->name.clear();
        drawing->transform = Matrix();
        drawing->opacity = 1;
        drawing->visible = true;
        group->children.push_back(std::move(drawing));
        for (size_t i = 0; i < vertices.size(); ++i) {
            const bool first = i == 0, last = i + 1 == vertices.size();
            const std::string& id = first ? s.markerStart : last ? s.markerEnd : s.markerMid;
            if (id.empty()) continue;
            const MarkerShape* marker = markerShape(el, id);
            if (!marker) continue;
            group->children.push_back(placeMarker(*marker, vertices[i], first, s.strokeWidth));
            group->children.back()->line = group->line;
        }
        return group;
    }

    std::unique_ptr<Node> placeMarker(const MarkerShape& m, const MarkerVertex& v, bool first,
                                      double strokeWidth) {
        double angle = m.angle;
        if (m.orient != MarkerShape::Orient::Angle) angle = v.angle;
        if (m.orient == MarkerShape::Orient::AutoStartReverse && first) angle += 180;
        const double scale = m.strokeUnits ? strokeWidth : 1;
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Group;
        node->element = "marker";
        node->transform = Matrix::translation(v.at.x, v.at.y) * Matrix::rotationDegrees(angle) *
                          Matrix::scaling(scale, scale) * m.toViewport;
        node->clip = m.clip;
        for (const auto& c : m.content) node->children.push_back(copyNode(*c));
        return node;
    }

    // The marker `id`, read the first time it is asked for; null (with a warning) when `id` is
    // no marker or is drawn inside itself.
    const MarkerShape* markerShape(pugi::xml_node el, const std::string& id) {
        auto cached = markers_.find(id);
        if (cached != markers_.end()) return cached->second.get();
        auto it = ids_.find(id);
        if (it == ids_.end() || localName(it->second) != "marker") {
            warn(el, it == ids_.end() ? "missing marker '#" + id + "'"
                                      : "'#" + id + "' is not a marker");
            markers_.emplace(id, nullptr);
            return nullptr;
        }
        if (!readingMarkers_.insert(id).second) {
            warn(el, "marker '#" + id + "' is drawn inside itself");
            return nullptr;
        }
        auto shape = readMarker(it->second);
        readingMarkers_.erase(id);
        return markers_.emplace(id, std::move(shape)).first->second.get();
    }

    std::unique_ptr<MarkerShape> readMarker(pugi::xml_node mk) {
        auto m = std::make_unique<MarkerShape>();
        m->strokeUnits = attr(mk, "markerUnits") != "userSpaceOnUse";
        readOrient(mk, *m);
        double w = 3, h = 3, refX = 0, refY = 0;
        length(mk, "markerWidth", w, 3, Axis::X);
        length(mk, "markerHeight", h, 3, Axis::Y);
        length(mk, "refX", refX, 0, Axis::X);
        length(mk, "refY", refY, 0, Axis::Y);
        Matrix toViewport;
        ViewBox vb;
        if (has(mk, "viewBox") && readViewBox(mk, vb)) {
            AspectRatio ratio;
            readAspectRatio(mk, ratio);
            toViewport = viewBoxTransform(vb, ratio, w, h);
        }
        const Point ref = toViewport.apply({refX, refY});
        m->toViewport = Matrix::translation(-ref.x, -ref.y) * toViewport;
        // Marker content inherits from where the marker is written, not from the path.
        const Style style = computeStyle(mk, rootStyle_);
        if (!style.overflowVisible && w > 0 && h > 0)
            m->clip = transformedClip(rectClip(0, 0, w, h), toViewport.inverted());
        if (w <= 0 || h <= 0) return m;  // draws nothing
        ++cloneOnly_;
        readContent(mk, style.inheritedBy(), m->content, false, 1);
        --cloneOnly_;
        return m;
    }

    // orient: auto, auto-start-reverse, or an angle (deg, rad, grad or turn).
    void readOrient(pugi::xml_node mk, MarkerShape& m) {
        const std::string_view v = trim(attr(mk, "orient"));
        if (v.empty()) return;
        if (v == "auto") {
            m.orient = MarkerShape::Orient::Auto;
            return;
        }
        if (v == "auto-start-reverse") {
            m.orient = MarkerShape::Orient::AutoStartReverse;
            return;
        }
        static const std::pair<const char*, double> kUnits[] = {
            {"deg", 1}, {"grad", 0.9}, {"rad", 180 / std::numbers::pi}, {"turn", 360}};
        double factor = 1;
        std::string_view number = v;
        for (const auto& [unit, f] : kUnits) {
            const std::string_view u(unit);
            if (v.size() > u.size() && v.substr(v.size() - u.size()) == u) {
                number = v.substr(0, v.size() - u.size());
                factor = f;
                break;
            }
        }
        if (!parseNumber(number, m.angle)) {
            warn(mk, "bad value '" + std::string(v.substr(0, 40)) + "' for orient");
            m.angle = 0;
        }
        m.angle *= factor;
    }

    // ---- clip paths ------------------------------------------------------------------------
    // The clip region `id` gives `node` (whose content is already read), in the node's own
    // coordinates. A reference that is not a clip path is dropped with a warning.
    // `toElement` maps the node's coordinates to those the clip path is written in.
    std::shared_ptr<const ClipRegion> clipFor(pugi::xml_node el, const std::string& id,
                                              const Node& node, const Matrix& toElement,
                                              int depth = 0) {
        auto it = ids_.find(id);
        if (it == ids_.end() || localName(it->second) != "clipPath") {
            warn(el, it == ids_.end() ? "missing clip path '#" + id + "'"
                                      : "'#" + id + "' is not a clip path");
            return nullptr;
        }
        const pugi::xml_node clipEl = it->second;
        const bool boxUnits = attr(clipEl, "clipPathUnits") == "objectBoundingBox";
        std::shared_ptr<const ClipRegion> result;
        if (!boxUnits) {
            auto cached = clips_.find(id);
            if (cached != clips_.end()) return cached->second;
        }
        auto region = std::make_shared<ClipRegion>();
        readTransform(clipEl, region->transform);
        if (boxUnits) {
            BoundsBuilder b;
            nodeBounds(node, toElement, b, 0);
            const Rect box = b.rect();
            region->transform =
                Matrix{box.width, 0, 0, box.height, box.x, box.y} * region->transform;
        }
        const Style clipStyle = computeStyle(clipEl, rootStyle_);
        for (pugi::xml_node c : clipEl.children()) {
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = localName(c);
            if (isSkipped(name)) continue;
            const Style cs = computeStyle(c, clipStyle);
            if (!cs.displayed || !cs.visible) continue;
            ClipRegion::Part part;
            part.rule = cs.clipRule;
            readTransform(c, part.transform);
            pugi::xml_node shape = c;
            std::string_view shapeName = name;
            if (name == "use") {
                // A use of a shape defined elsewhere (as Illustrator writes clip paths).
                std::string_view ref = href(c);
                auto target =
                    ref.size() > 1 && ref[0] == '#' ? ids_.find(ref.substr(1)) : ids_.end();
                shapeName = target == ids_.end() ? "" : localName(target->second);
                if (!isDrawingElement(shapeName)) {
                    warn(c, "a use in a clip path must show a shape");
                    continue;
                }
                shape = target->second;
                double x = 0, y = 0;
                length(c, "x", x, 0, Axis::X);
                length(c, "y", y, 0, Axis::Y);
                Matrix own;
                readTransform(shape, own);
                part.transform = part.transform * Matrix::translation(x, y) * own;
                part.rule = computeStyle(shape, cs).clipRule;
            } else if (!isDrawingElement(name)) {
                warn(c, "unsupported element in a clip path");
                continue;
            }
            readGeometry(shape, shapeName, part.path);
            region->parts.push_back(std::move(part));
        }
        // A clip path clipped in turn shows only where both cover.
        if (!clipStyle.clipPath.empty() && depth < kMaxClipChain)
            region->next = clipFor(clipEl, clipStyle.clipPath, node, toElement, depth + 1);
        result = region;
        if (!boxUnits) clips_.emplace(id, result);
        return result;
    }

    // The box of a node's geometry (strokes left out) through `m`, as an objectBoundingBox is.
    void nodeBounds(const Node& n, const Matrix& m, BoundsBuilder& out, int depth) const {
        // Instance cycles are reported only at the end of run(), so a symbol that contains itself
        // could be met here, and the depth limit is what ends the walk.
        if (depth > kMaxDepth) return;
        switch (n.kind) {
            case Node::Kind::Drawing:
                addPathBounds(n.item.path, m, out);
                break;
            case Node::Kind::Image:
                // All four corners are needed, since under a rotation the extremes may come from
                // any of them.
                for (Point p : {Point{n.imageX, n.imageY},
                                Point{n.imageX + n.imageWidth, n.imageY + n.imageHeight},
                                Point{n.imageX + n.imageWidth, n.imageY},
                                Point{n.imageX, n.imageY + n.imageHeight}}) {
                    const Point q = m.apply(p);
                    out.add(q.x, q.y);
                }
                break;
            case Node::Kind::Text:
                for (Point p : {Point{n.box.x, n.box.y}, Point{n.box.right(), n.box.bottom()}}) {
                    const Point q = m.apply(p);
                    out.add(q.x, q.y);
                }
                break;
            case Node::Kind::Use:
                // A name the model does not hold adds nothing to the box. The child's transform is
                // applied first, then the symbol's, then what lies outside.
                if (const Symbol* sym = model_.findSymbol(n.symbol))
                    for (const auto& c : sym->children)
                        nodeBounds(*c, m * sym->transform * c->transform, out, depth + 1);
                break;
            case Node::Kind::Group:
                // `m` must already include the transform of the node passed in, so it is
                // multiplied on here for the child; the outermost caller leaves the node's own
                // out.
                for (const auto& c : n.children) nodeBounds(*c, m * c->transform, out, depth + 1);
                break;
        }
    }

    std::unique_ptr<Node> readImage(pugi::xml_node el, std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Image;
        const std::string ref(href(el));
        if (ref.empty()) {
            fault(el, "an image needs an href naming a PNG file");
            return nullptr;
        }
        node->bitmap = ref.rfind("data:", 0) == 0 ? embeddedImage(el, ref) : imageFile(el, ref);
        if (!node->bitmap) return nullptr;
        length(el, "x", node->imageX, 0, Axis::X);
        length(el, "y", node->imageY, 0, Axis::Y);
        length(el, "width", node->imageWidth, -1, Axis::X);
        length(el, "height", node->imageHeight, -1, Axis::Y);
        if (node->imageWidth < 0) node->imageWidth = node->bitmap->width();
        if (node->imageHeight < 0) node->imageHeight = node->bitmap->height();
        return node;
    }

    // A picture embedded in the file, decoded in memory only; the same text is decoded once.
    std::shared_ptr<BitmapData> embeddedImage(pugi::xml_node el, const std::string& uri) {
        return sharedImage(el, uri,
                           [&](std::string& error) { return loadEmbeddedImage(uri, error); });
    }

    // The image known by `key` (a file or a data URI), loaded the first time it is shown.
    template <class Load>
    std::shared_ptr<BitmapData> sharedImage(pugi::xml_node el, const std::string& key, Load load) {
        auto cached = images_.find(key);
        if (cached != images_.end()) return cached->second;
        std::string error;
        auto bitmap = load(error);
        if (!bitmap) {
            fault(el, error);
            return nullptr;
        }
        images_.emplace(key, bitmap);
        return bitmap;
    }

    // A PNG file beside the document or below it: no schemes, absolute paths or "..".
    std::shared_ptr<BitmapData> imageFile(pugi::xml_node el, const std::string& ref) {
        const std::filesystem::path rel(ref);
        bool safe = ref.find(':') == std::string::npos && ref.find('\\') == std::string::npos &&
                    !rel.is_absolute() && !rel.has_root_name() && !rel.has_root_directory();
        for (const auto& part : rel)
            if (part == "..") safe = false;
        if (!safe) {
            fault(el, "image '" + ref.substr(0, 60) +
                          "' must be a path relative to the SVG file, inside its folder");
            return nullptr;
        }
        const std::filesystem::path file = model_.file.parent_path() / rel;
        if (!staysInside(file, model_.file.parent_path())) {
            fault(el, "image '" + ref.substr(0, 60) + "' leads outside the SVG file's folder");
            return nullptr;
        }
        return sharedImage(el, file.string(),
                           [&](std::string& error) { return loadImage(file, error); });
    }

    // Whether `file`, with symbolic links followed, lies inside `folder`. A file that does not
    // exist passes here and is reported as missing when loaded.
    static bool staysInside(const std::filesystem::path& file,
                            const std::filesystem::path& folder) {
        std::error_code ec1, ec2;
        // weakly_canonical resolves the part of the path that exists and keeps the rest, so a
        // missing file does not count as an error here.
        const auto f = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec1), ec1);
        const auto d = std::filesystem::weakly_canonical(
            std::filesystem::absolute(folder.empty() ? "." : folder, ec2), ec2);
        if (ec1 || ec2) return true;
        auto fi = f.begin();
        // Compares whole path components from the top, so "/art2/a.png" is not taken to lie inside
        // "/art", as a comparison of the plain text would have it.
        for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
            if (di->empty()) break;  // a trailing separator
            if (fi == f.end() || *fi != *di) return false;
        }
        return true;
    }

    // Appends the character data of a text element and its tspans; lines start at tspans
    // that Inkscape marks as lines or that set their own y.
    void gatherText(pugi::xml_node n, const Style& style, bool preserve, std::string& out,
                    const Style*& formatStyle, std::deque<Style>& styles, int depth) {
        for (pugi::xml_node c : n.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                std::string chunk;
                for (char ch : std::string_view(c.value())) {
                    if (ch == '\n' || ch == '\r') {
                        if (preserve) chunk += ' ';
                    } else {
                        chunk += ch == '\t' ? ' ' : ch;
                    }
                }
                if (!formatStyle && trim(chunk).size() > 0) formatStyle = &style;
                out += chunk;
                continue;
            }
            if (c.type() != pugi::node_element) continue;
            const std::string_view name = localName(c);
            if (name.empty() || name == "title" || name == "desc") continue;
            if (name != "tspan") {
                warn(c, "unsupported element inside text");
                continue;
            }
            if (depth >= kMaxDepth) {
                fault(c, "elements nested too deep");
                continue;
            }
            const bool newLine = attr(c, "sodipodi:role") == "line" || has(c, "y");
            if (newLine && (started_ || !trim(out).empty())) out += '\n';
            started_ = true;
            // A deque keeps earlier styles in place while `formatStyle` points at one.
            styles.push_back(computeStyle(c, style));
            const Style& childStyle = styles.back();
            const bool childPreserve =
                preserve ? attr(c, "xml:space") != "default" : attr(c, "xml:space") == "preserve";
            gatherText(c, childStyle, childPreserve, out, formatStyle, styles, depth + 1);
        }
    }

    // The lines of gathered text, spaces collapsed and each line trimmed unless they are
    // preserved; with the longest line's length and the number of lines.
    static std::string textLines(const std::string& raw, bool preserve, size_t& longest,
                                 size_t& lines) {
        std::string text;
        for (size_t start = 0;; ++lines) {
            const size_t end = raw.find('\n', start);
            std::string line =
                raw.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!preserve) {
                std::string collapsed;
                for (char ch : line)
                    if (ch != ' ' || (!collapsed.empty() && collapsed.back() != ' '))
                        collapsed += ch;
                while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
                line = collapsed;
            }
            text += line;
            longest = std::max(longest, line.size());
            if (end == std::string::npos) break;
            text += '\n';
            start = end + 1;
        }
        return text;
    }

    // Names that give the game's one font (or let the system choose it).
    static bool isBundledFont(const std::string& family) {
        const std::string f = lower(family);
        return f.empty() || f == "dejavu sans" || f == "sans-serif" || f == "sans" ||
               f == "bitstream vera sans";
    }

    std::unique_ptr<Node> readText(pugi::xml_node el, const Style& s, std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Text;
        std::vector<double> xs, ys;
        if (!parseNumberList(attr(el, "x"), xs) || !parseNumberList(attr(el, "y"), ys))
            warn(el, "bad number in x or y");
        const double x = xs.empty() ? 0 : xs[0], y = ys.empty() ? 0 : ys[0];
        std::deque<Style> styles;
        const Style* formatStyle = nullptr;
        std::string raw;
        started_ = false;
        gatherText(el, s, attr(el, "xml:space") == "preserve", raw, formatStyle, styles, 0);
        size_t longest = 0, lines = 1;
        const std::string text =
            textLines(raw, attr(el, "xml:space") == "preserve", longest, lines);
        node->text = text;
        const Style& f = formatStyle ? *formatStyle : s;
        if (!isBundledFont(f.fontFamily))
            noteOnce(el, "fonts",
                     "font '" + f.fontFamily.substr(0, 40) +
                         "' is not supported: text is drawn in DejaVu Sans, the game's only font");
        TextFormat& format = node->format;
        format.size = f.fontSize;
        format.bold = f.bold;
        format.align = f.align;
        switch (f.fill.kind) {
            case PaintValue::Kind::Color:
                format.color = withOpacity(f.fill.color, f.fillOpacity);
                break;
            case PaintValue::Kind::CurrentColor:
                format.color = withOpacity(f.color, f.fillOpacity);
                break;
            case PaintValue::Kind::None:
                format.color = 0;
                break;
            case PaintValue::Kind::Url:
                // Text fields draw in one colour: the fallback colour if given, else black.
                warn(el, "the fill of a text must be a colour");
                format.color = f.fill.hasFallback && f.fill.fallbackKind == PaintValue::Kind::Color
                                   ? withOpacity(f.fill.fallbackColor, f.fillOpacity)
                                   : withOpacity(0xFF000000, f.fillOpacity);
                break;
        }
        double w = 0, h = 0;
        const double estimatedWidth =
            static_cast<double>(longest) * kTextAverageAdvance * format.size + 2 * kTextGutter;
        const double estimatedHeight =
            static_cast<double>(lines) * kTextLineHeight * format.size + 2 * kTextGutter;
        length(el, "data-width", w, estimatedWidth);
        length(el, "data-height", h, estimatedHeight);
        // data-wrap="true" breaks lines at spaces to fit the box's width.
        const std::string_view wrap = attr(el, "data-wrap");
        if (wrap == "true") {
            node->wrap = true;
        } else if (!wrap.empty() && wrap != "false") {
            warn(el, "data-wrap must be \"true\" or \"false\"");
        }
        if (w < 0 || h < 0) {
            warn(el, "a negative data-width or data-height");
            w = estimatedWidth;
            h = estimatedHeight;
        }
        double left = x - kTextGutter;
        if (format.align == TextAlign::Center) left = x - w / 2;
        if (format.align == TextAlign::Right) left = x - w + kTextGutter;
        node->box = {left, y - kTextGutter - kTextAscent * format.size, w, h};
        return node;
    }

    // A <use> of a symbol is an instance the factory makes; a <use> of any other element of
    // the file (and, inside patterns and markers, of a symbol too) is a clone: that element
    // drawn again at the use's place, inheriting the use's style. An id the file does not hold
    // may name a symbol of another document.
    std::unique_ptr<Node> readUse(pugi::xml_node el, const Style& s, std::unique_ptr<Node> node,
                                  int depth) {
        std::string_view ref = href(el);
        if (ref.size() < 2 || ref[0] != '#') {
            fault(el, ref.empty() ? "an instance needs an href naming a symbol ('#NAME')"
                                  : "bad reference '" + std::string(ref.substr(0, 40)) +
                                        "': write '#NAME' to name a symbol");
            return nullptr;
        }
        const std::string id(ref.substr(1));
        double x = 0, y = 0;
        length(el, "x", x, 0, Axis::X);
        length(el, "y", y, 0, Axis::Y);
        node->transform = node->transform * Matrix::translation(x, y);
        double w = -1, h = -1;
        if (has(el, "width") && length(el, "width", w, -1, Axis::X) && w >= 0) node->useWidth = w;
        if (has(el, "height") && length(el, "height", h, -1, Axis::Y) && h >= 0)
            node->useHeight = h;
        auto it = ids_.find(id);
        if (it != ids_.end() && (cloneOnly_ > 0 || !isLocalSymbol(it->second)))
            return readClone(el, it->second, id, s, std::move(node), depth);
        node->kind = Node::Kind::Use;
        node->symbol = id;
        return node;
    }

    // The clone `node` of `target`, or nullptr when it leads back to itself or expands past
    // the bounds.
    std::unique_ptr<Node> readClone(pugi::xml_node el, pugi::xml_node target, const std::string& id,
                                    const Style& s, std::unique_ptr<Node> node, int depth) {
        node->kind = Node::Kind::Group;
        if (!checkClone(el, target, id)) return nullptr;
        const std::string_view name = localName(target);
        if (name != "symbol" && !isContentElement(name)) {
            warn(el, "'#" + id + "' is a <" + localNameOr(target) + ">, which draws nothing");
            return node;
        }
        cloning_.push_back(target);
        std::unique_ptr<Node> copy = name == "symbol"
                                         ? readSymbolClone(target, s, *node, depth)
                                         : readElement(target, name, s, false, depth + 1);
        cloning_.pop_back();
        if (copy) node->children.push_back(std::move(copy));
        return node;
    }

    // Clones may not contain themselves, nest without end or multiply without bound.
    bool checkClone(pugi::xml_node el, pugi::xml_node target, const std::string& id) {
        bool cycle = std::find(cloning_.begin(), cloning_.end(), target) != cloning_.end();
        for (pugi::xml_node p = el; p && !cycle; p = p.parent()) cycle = p == target;
        if (cycle) {
            std::string chain;
            for (pugi::xml_node c : cloning_) chain += "#" + std::string(attr(c, "id")) + " -> ";
            fault(el, "the clone of '#" + id + "' contains itself: " + chain + "#" + id);
            return false;
        }
        if (cloning_.size() >= kMaxCloneDepth) {
            fault(el,
                  "clones of clones nested more than " + std::to_string(kMaxCloneDepth) + " deep");
            return false;
        }
        return !clonesPastBound(el);
    }

    // Counts one element read inside a clone; true (and said once) past the bound.
    bool clonesPastBound(pugi::xml_node el) {
        if (cloning_.empty() || ++clonedElements_ <= kMaxClonedElements) return false;
        if (!clonesTooMany_) {
            clonesTooMany_ = true;
            fault(el,
                  "clones expand to more than " + std::to_string(kMaxClonedElements) + " elements");
        }
        return true;
    }

    // A clone of a symbol: its content, fitted into the viewport the use gives it when it has a
    // viewBox.
    std::unique_ptr<Node> readSymbolClone(pugi::xml_node sym, const Style& s, const Node& use,
                                          int depth) {
        const Style style = computeStyle(sym, s);
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::Group;
        node->element = "symbol";
        node->line = lineOf(sym);
        node->opacity = style.opacity;
        ViewBox box;
        if (has(sym, "viewBox") && readViewBox(sym, box)) {
            AspectRatio ratio;
            readAspectRatio(sym, ratio);
            double w = use.useWidth, h = use.useHeight;
            if (w < 0 && !(has(sym, "width") && length(sym, "width", w, -1, Axis::X) && w >= 0))
                w = viewportW_;
            if (h < 0 && !(has(sym, "height") && length(sym, "height", h, -1, Axis::Y) && h >= 0))
                h = viewportH_;
            node->transform = viewBoxTransform(box, ratio, w, h);
            if (!style.overflowVisible)
                node->clip = transformedClip(rectClip(0, 0, w, h), node->transform.inverted());
        }
        readContent(sym, style, node->children, false, depth + 1);
        return node;
    }

    static std::shared_ptr<const ClipRegion> rectClip(double x, double y, double w, double h) {
        auto box = std::make_shared<ClipRegion>();
        ClipRegion::Part part;
        appendRect(part.path, x, y, w, h, 0, 0);
        box->parts.push_back(std::move(part));
        return box;
    }

    bool isLocalSymbol(pugi::xml_node n) {
        const std::string_view name = localName(n);
        if (name == "symbol") return true;
        pugi::xml_node parent = n.parent();
        return isContentElement(name) && parent && localName(parent) == "defs";
    }

    // ---- instance cycles -------------------------------------------------------------------
    void checkCycles() {
        const size_t n = model_.symbols.size();
        // The instances in each symbol, at any depth of grouping. The pointers hold because the
        // symbols no longer change at this stage.
        std::vector<std::vector<const Node*>> uses(n);
        for (size_t i = 0; i < n; ++i)
            visitUses(model_.symbols[i].children,
                      [&](const Node& use, bool) { uses[i].push_back(&use); });
        std::vector<int> state(n, 0);  // 0 new, 1 on the path, 2 done
        std::vector<size_t> path;
        // Iterative depth-first search: a frame is (symbol, next use to follow).
        for (size_t startSymbol = 0; startSymbol < n; ++startSymbol) {
            if (state[startSymbol]) continue;
            std::vector<std::pair<size_t, size_t>> stack{{startSymbol, 0}};
            state[startSymbol] = 1;
            while (!stack.empty()) {
                // Both names refer into the stack, so next++ below moves this frame on. The
                // push_back at the end may move the stack's storage, so neither may be used after
                // it.
                auto& [sym, next] = stack.back();
                if (next == uses[sym].size()) {
                    state[sym] = 2;
                    stack.pop_back();
                    continue;
                }
                const Node* use = uses[sym][next++];
                auto target = model_.symbolIndex.find(use->symbol);
                // A name with no symbol in the model cannot be part of a cycle here.
                if (target == model_.symbolIndex.end()) continue;
                const size_t t = target->second;
                // The target is still being explored, so this instance closes a circle. A finished
                // symbol, state 2, is not entered again, which keeps the walk linear in the number
                // of instances.
                if (state[t] == 1) {
                    std::string chain;
                    bool on = false;
                    // The stack may begin with symbols that only lead to the circle, so the text
                    // starts at the target. If A shows B, B shows C and C shows B, it reads "B ->
                    // C -> B".
                    for (const auto& frame : stack) {
                        if (frame.first == t) on = true;
                        if (on) chain += model_.symbols[frame.first].name + " -> ";
                    }
                    add(use->line, "use",
                        "instances lead back to the symbol being made: " + chain + use->symbol);
                } else if (state[t] == 0) {
                    state[t] = 1;
                    stack.push_back({t, 0});
                }
            }
        }
    }

    std::string_view text_;
    std::vector<size_t> newlines_;
    Model& model_;
    std::vector<ContentError>& errors_;
    Style rootStyle_;
    // Elements by id (views of the parsed document, which outlives the reading).
    std::unordered_map<std::string_view, pugi::xml_node> ids_;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> images_;
    // Markers by id (null: not one), and those being read.
    std::unordered_map<std::string, std::unique_ptr<MarkerShape>> markers_;
    std::set<std::string> readingMarkers_;
    // Pattern tiles by the element that holds their content, and the patterns being read.
    std::map<pugi::xml_node, std::shared_ptr<const DisplayObject>> tiles_;
    std::vector<pugi::xml_node> readingPatterns_;
    // User-space clip regions by id, shared by every element they clip.
    std::unordered_map<std::string, std::shared_ptr<const ClipRegion>> clips_;
    std::set<std::string> noted_;          // kinds of unsupported things already warned about
    std::vector<pugi::xml_node> cloning_;  // the elements being cloned, outermost first
    size_t clonedElements_ = 0;            // elements read inside clones so far
    bool clonesTooMany_ = false;
    int cloneOnly_ = 0;  // inside patterns and markers, where every <use> is a clone
    double viewportW_ = 0, viewportH_ = 0;  // what percentages are of, in user units
    // Whether an element declares a default namespace other than SVG's, and so whether names
    // without a prefix are known to be SVG names once every element has been seen.
    bool foreignDefault_ = false;
    bool svgDefaultOnly_ = false;
    // Whether the text element being read has already had a tspan; used by gatherText to decide on
    // line breaks.
    bool started_ = false;
};

}  // namespace

// Visits the instances in document order, going down through groups but not into the symbols the
// instances name, so it ends even when symbols contain each other.
void visitUses(const std::vector<std::unique_ptr<Node>>& nodes,
               const std::function<void(const Node&, bool)>& visit, bool direct) {
    for (const auto& n : nodes) {
        if (n->kind == Node::Kind::Use) visit(*n, direct);
        // `direct` survives only through layers: an instance in a layer at the top still counts as
        // direct, one inside an ordinary group does not.
        visitUses(n->children, visit, direct && n->layer);
    }
}

// Returns null when the document had any error, with the errors appended to the caller's list; the
// model is then dropped, and its warnings with it.
std::unique_ptr<Model> readModel(std::string_view text, const std::filesystem::path& file,
                                 std::vector<ContentError>& errors) {
    auto model = std::make_unique<Model>();
    // Both must be set before reading: image paths are resolved against the file's folder, and the
    // label goes into each message.
    model->file = file;
    model->fileLabel = file.string();
    Reader reader(text, *model, errors);
    if (!reader.run()) return nullptr;
    return model;
}

}  // namespace wh::svg
