// Reading an SVG file into the model: namespaces, the style cascade, paths and shapes,
// gradients, images, text fields, instances, symbols and their frames.

#include <algorithm>
#include <cmath>
#include <deque>
#include <pugixml.hpp>
#include <set>
#include <unordered_map>

#include "runtime/content/svg_model.h"
#include "runtime/content/svg_number.h"
#include "runtime/content/svg_path.h"
#include "runtime/content/svg_style.h"
#include "runtime/content/svg_transform.h"

namespace wh::svg {

namespace {

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 200;
// Longest href chain between gradients.
constexpr int kMaxGradientChain = 32;
// Text boxes: the renderer keeps this margin inside the box and puts the first baseline one
// ascent (DejaVu Sans: 0.928 em) below it, so a field lands where Inkscape shows its text.
constexpr double kTextGutter = 2;
constexpr double kTextAscent = 0.928;
constexpr double kTextLineHeight = 1.164;
constexpr double kTextAverageAdvance = 0.6;

bool isDrawingElement(std::string_view n) {
    return n == "path" || n == "rect" || n == "circle" || n == "ellipse" || n == "line" ||
           n == "polyline" || n == "polygon";
}

bool isContentElement(std::string_view n) {
    return isDrawingElement(n) || n == "g" || n == "image" || n == "text" || n == "use";
}

bool isUnsupportedElement(std::string_view n) {
    static const std::set<std::string, std::less<>> kKnown = {
        "a",          "switch",  "svg",   "foreignObject",    "clipPath",      "mask",  "pattern",
        "filter",     "marker",  "style", "script",           "textPath",      "tspan", "view",
        "cursor",     "animate", "set",   "animateTransform", "animateMotion", "font",  "stop",
        "solidcolor", "hatch",   "mesh",  "meshgradient"};
    return kKnown.count(n) > 0;
}

// Bounds of a path's geometry (curve extrema, not control points).
Rect pathBounds(const Path& path) {
    BoundsBuilder b;
    Point cur;
    for (const PathCommand& c : path.commands) {
        switch (c.op) {
            case PathCommand::Op::MoveTo:
            case PathCommand::Op::LineTo:
                b.add(c.p[0].x, c.p[0].y);
                cur = c.p[0];
                break;
            case PathCommand::Op::CubicTo: {
                b.add(c.p[2].x, c.p[2].y);
                b.add(cur.x, cur.y);
                for (int axis = 0; axis < 2; ++axis) {
                    auto v = [&](const Point& p) { return axis == 0 ? p.x : p.y; };
                    const double p0 = v(cur), p1 = v(c.p[0]), p2 = v(c.p[1]), p3 = v(c.p[2]);
                    // Roots of the derivative a t^2 + b t + c.
                    const double qa = -p0 + 3 * p1 - 3 * p2 + p3;
                    const double qb = 2 * (p0 - 2 * p1 + p2);
                    const double qc = p1 - p0;
                    double roots[2];
                    int n = 0;
                    if (std::fabs(qa) < 1e-12) {
                        if (std::fabs(qb) > 1e-12) roots[n++] = -qc / qb;
                    } else {
                        const double disc = qb * qb - 4 * qa * qc;
                        if (disc >= 0) {
                            const double sq = std::sqrt(disc);
                            roots[n++] = (-qb + sq) / (2 * qa);
                            roots[n++] = (-qb - sq) / (2 * qa);
                        }
                    }
                    for (int i = 0; i < n; ++i) {
                        const double t = roots[i];
                        if (!(t > 0 && t < 1)) continue;
                        const double mt = 1 - t;
                        const double x = mt * mt * mt * cur.x + 3 * mt * mt * t * c.p[0].x +
                                         3 * mt * t * t * c.p[1].x + t * t * t * c.p[2].x;
                        const double y = mt * mt * mt * cur.y + 3 * mt * mt * t * c.p[0].y +
                                         3 * mt * t * t * c.p[1].y + t * t * t * c.p[2].y;
                        b.add(x, y);
                    }
                }
                cur = c.p[2];
                break;
            }
            case PathCommand::Op::Close:
                break;
        }
    }
    return b.rect();
}

class Reader {
  public:
    Reader(std::string_view text, Model& model, std::vector<ContentError>& errors)
        : text_(text), model_(model), errors_(errors) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') newlines_.push_back(i);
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
        if (!collectIds(root, 0)) return false;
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
    std::string localNameOr(pugi::xml_node n) const {
        std::string l = localName(n);
        return l.empty() ? n.name() : l;
    }

    // ---- namespaces ------------------------------------------------------------------------
    // The element's name in the SVG namespace, or "" for an element of another namespace.
    static std::string localName(pugi::xml_node n) {
        std::string_view full = n.name();
        const size_t colon = full.find(':');
        std::string prefix =
            colon == std::string_view::npos ? "" : std::string(full.substr(0, colon));
        const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
        for (pugi::xml_node p = n; p && p.type() == pugi::node_element; p = p.parent()) {
            pugi::xml_attribute a = p.attribute(attr.c_str());
            if (a) {
                if (std::string_view(a.value()) != kSvgNamespace) return "";
                return std::string(colon == std::string_view::npos ? full : full.substr(colon + 1));
            }
        }
        // An undeclared prefix is foreign; no default namespace at all is taken as SVG.
        if (!prefix.empty()) return "";
        return std::string(full);
    }

    static std::string_view attr(pugi::xml_node n, const char* name) {
        pugi::xml_attribute a = n.attribute(name);
        return a ? std::string_view(a.value()) : std::string_view();
    }
    static bool has(pugi::xml_node n, const char* name) { return bool(n.attribute(name)); }
    static std::string_view href(pugi::xml_node n) {
        std::string_view h = attr(n, "href");
        return h.empty() ? attr(n, "xlink:href") : h;
    }
    static std::string instanceName(pugi::xml_node n) {
        std::string_view v = attr(n, "data-name");
        if (v.empty()) v = attr(n, "inkscape:label");
        return std::string(v);
    }

    // ---- ids, symbols ----------------------------------------------------------------------
    bool collectIds(pugi::xml_node n, int depth) {
        if (depth > kMaxDepth) {
            fault(n, "elements nested too deep");
            return false;
        }
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            std::string_view id = attr(c, "id");
            if (!id.empty()) ids_.emplace(std::string(id), c);
            if (!collectIds(c, depth + 1)) return false;
        }
        return true;
    }

    void addSymbol(pugi::xml_node n, Symbol symbol) {
        if (model_.symbolIndex.count(symbol.name)) {
            fault(n, "duplicate symbol '" + symbol.name + "'");
            return;
        }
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
        readContent(c, style.inheritedBy(), s.children, true, depth + 1);
        addSymbol(c, std::move(s));
    }

    // An element with an id directly inside <defs> is a symbol too.
    void readDefinedSymbol(pugi::xml_node d, const std::string& dn, int depth) {
        Symbol s;
        s.name = std::string(attr(d, "id"));
        s.element = dn;
        s.line = lineOf(d);
        if (dn == "g") {
            const Style style = computeStyle(d, rootStyle_);
            s.opacity = style.opacity;
            readTransform(d, s.transform);
            checkUnsupportedProperties(d);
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
            const std::string name = localName(c);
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
        for (pugi::xml_attribute a : n.attributes()) {
            if (!isStyleProperty(a.name())) continue;
            std::string error;
            if (!applyProperty(s, parent, a.name(), a.value(), error)) fault(n, error);
        }
        for (const auto& [prop, value] : parseDeclarations(attr(n, "style"))) {
            if (!isStyleProperty(prop)) continue;
            std::string error;
            if (!applyProperty(s, parent, prop, value, error)) fault(n, error);
        }
        return s;
    }

    void checkUnsupportedProperties(pugi::xml_node n) {
        bool clip = has(n, "clip-path"), mask = has(n, "mask");
        for (const auto& [prop, value] : parseDeclarations(attr(n, "style"))) {
            if (prop == "clip-path" && trim(value) != "none") clip = true;
            if (prop == "mask" && trim(value) != "none") mask = true;
        }
        if (clip && trim(attr(n, "clip-path")) != "none") fault(n, "clip paths are not supported");
        if (mask && trim(attr(n, "mask")) != "none") fault(n, "masks are not supported");
    }

    bool readTransform(pugi::xml_node n, Matrix& out) {
        std::string_view t = attr(n, "transform");
        if (t.empty()) return true;
        std::string error;
        if (!parseTransform(t, out, error)) {
            fault(n, error);
            return false;
        }
        return true;
    }

    bool length(pugi::xml_node n, const char* name, double& out, double fallback = 0) {
        out = fallback;
        std::string_view v = attr(n, name);
        if (v.empty()) return true;
        if (!parseLength(v, out)) {
            fault(n, "bad number '" + std::string(v.substr(0, 40)) + "' for " + name);
            out = fallback;
            return false;
        }
        return true;
    }

    // ---- paints ----------------------------------------------------------------------------
    Paint solidOrNone(PaintValue::Kind kind, uint32_t color, const Style& s, double opacity) {
        if (kind == PaintValue::Kind::Color) return Paint::solid(withOpacity(color, opacity));
        if (kind == PaintValue::Kind::CurrentColor)
            return Paint::solid(withOpacity(s.color, opacity));
        return Paint();
    }

    Paint resolvePaint(pugi::xml_node el, const PaintValue& value, double opacity, const Style& s,
                       const Path& path) {
        if (value.kind != PaintValue::Kind::Url)
            return solidOrNone(value.kind, value.color, s, opacity);
        auto it = ids_.find(value.id);
        const std::string what = it == ids_.end() ? "" : localName(it->second);
        if (what != "linearGradient" && what != "radialGradient") {
            if (value.hasFallback)
                return solidOrNone(value.fallbackKind, value.fallbackColor, s, opacity);
            fault(el, it == ids_.end() ? "missing gradient '#" + value.id + "'"
                                       : "'#" + value.id + "' is not a gradient");
            return Paint();
        }
        return gradient(el, it->second, opacity, path);
    }

    Paint gradient(pugi::xml_node el, pugi::xml_node g, double opacity, const Path& path) {
        // The chain of gradients this one takes attributes and stops from.
        std::vector<pugi::xml_node> chain{g};
        for (pugi::xml_node cur = g;;) {
            std::string_view h = href(cur);
            if (h.empty()) break;
            if (h[0] != '#') {
                fault(cur, "bad gradient reference '" + std::string(h.substr(0, 40)) + "'");
                return Paint();
            }
            auto it = ids_.find(std::string(h.substr(1)));
            const std::string kind = it == ids_.end() ? "" : localName(it->second);
            if (kind != "linearGradient" && kind != "radialGradient") {
                fault(cur, "missing gradient '" + std::string(h.substr(0, 40)) + "'");
                return Paint();
            }
            if (std::find(chain.begin(), chain.end(), it->second) != chain.end() ||
                chain.size() >= kMaxGradientChain) {
                fault(cur,
                      "gradient references lead back to '" + std::string(h.substr(0, 40)) + "'");
                return Paint();
            }
            chain.push_back(it->second);
            cur = it->second;
        }
        auto lookup = [&](const char* name) -> std::pair<pugi::xml_node, std::string_view> {
            for (pugi::xml_node n : chain)
                if (has(n, name)) return {n, attr(n, name)};
            return {pugi::xml_node(), std::string_view()};
        };

        Paint p;
        p.kind = localName(g) == "linearGradient" ? Paint::Kind::LinearGradient
                                                  : Paint::Kind::RadialGradient;
        bool ok = true;
        auto [unitsNode, units] = lookup("gradientUnits");
        const bool userSpace = units == "userSpaceOnUse";
        if (!units.empty() && !userSpace && units != "objectBoundingBox") {
            fault(unitsNode,
                  "bad value '" + std::string(units.substr(0, 40)) + "' for gradientUnits");
            ok = false;
        }
        auto coord = [&](const char* name, double fallback) {
            auto [n, v] = lookup(name);
            if (!n) return fallback;
            double value = 0;
            bool percent = false;
            if (!parseNumberOrPercent(v, value, percent) && !(userSpace && parseLength(v, value))) {
                fault(n, "bad number '" + std::string(v.substr(0, 40)) + "' for " + name);
                ok = false;
                return fallback;
            }
            if (percent && userSpace) {
                fault(n,
                      std::string("a percentage for ") + name + " needs objectBoundingBox units");
                ok = false;
                return fallback;
            }
            return value;
        };
        if (p.kind == Paint::Kind::LinearGradient) {
            p.x1 = coord("x1", 0);
            p.y1 = coord("y1", 0);
            p.x2 = coord("x2", 1);
            p.y2 = coord("y2", 0);
        } else {
            p.cx = coord("cx", 0.5);
            p.cy = coord("cy", 0.5);
            p.r = coord("r", 0.5);
            p.fx = coord("fx", p.cx);
            p.fy = coord("fy", p.cy);
            if (p.r < 0) {
                fault(g, "a negative gradient radius");
                ok = false;
            }
        }
        auto [spreadNode, spread] = lookup("spreadMethod");
        if (spread == "reflect")
            p.spread = Paint::Spread::Reflect;
        else if (spread == "repeat")
            p.spread = Paint::Spread::Repeat;
        else if (!spread.empty() && spread != "pad") {
            fault(spreadNode,
                  "bad value '" + std::string(spread.substr(0, 40)) + "' for spreadMethod");
            ok = false;
        }
        Matrix gt;
        auto [gtNode, gtText] = lookup("gradientTransform");
        if (gtNode) {
            std::string error;
            if (!parseTransform(gtText, gt, error)) {
                fault(gtNode, error);
                ok = false;
            }
        }
        // Stops come from the first gradient of the chain that has any.
        for (pugi::xml_node n : chain) {
            bool any = false;
            for (pugi::xml_node stop : n.children()) {
                if (stop.type() != pugi::node_element || localName(stop) != "stop") continue;
                any = true;
                double offset = 0;
                bool percent = false;
                std::string_view off = attr(stop, "offset");
                if (!off.empty() && !parseNumberOrPercent(off, offset, percent)) {
                    fault(stop, "bad number '" + std::string(off.substr(0, 40)) + "' for offset");
                    ok = false;
                }
                offset = std::clamp(offset, 0.0, 1.0);
                if (!p.stops.empty()) offset = std::max(offset, p.stops.back().offset);
                const Style ss = computeStyle(stop, Style());
                p.stops.push_back({offset, withOpacity(ss.stopColor, ss.stopOpacity * opacity)});
            }
            if (any) break;
        }
        if (!ok) return Paint();
        if (p.stops.empty()) return Paint();
        if (p.stops.size() == 1) return Paint::solid(p.stops[0].color);
        if (!userSpace) {
            const Rect box = pathBounds(path);
            if (box.width <= 0 || box.height <= 0) return Paint();
            gt = Matrix{box.width, 0, 0, box.height, box.x, box.y} * gt;
        }
        (void)el;
        p.gradientTransform = gt;
        return p;
    }

    // ---- content ---------------------------------------------------------------------------
    void readContent(pugi::xml_node parent, const Style& parentStyle,
                     std::vector<std::unique_ptr<Node>>& out, bool symbolTop, int depth) {
        for (pugi::xml_node c : parent.children()) {
            if (c.type() != pugi::node_element) continue;
            const std::string name = localName(c);
            if (name.empty() || name == "metadata" || name == "title" || name == "desc") continue;
            // Definitions are read on their own; paint servers only matter where referenced.
            if (name == "defs" || name == "symbol" || name == "linearGradient" ||
                name == "radialGradient")
                continue;
            if (depth >= kMaxDepth) {
                fault(c, "elements nested too deep");
                continue;
            }
            if (auto node = readElement(c, name, parentStyle, symbolTop, depth + 1))
                out.push_back(std::move(node));
        }
    }

    std::unique_ptr<Node> readElement(pugi::xml_node el, const std::string& name,
                                      const Style& parentStyle, bool symbolTop, int depth) {
        if (!isContentElement(name)) {
            fault(el, isUnsupportedElement(name) ? "unsupported element" : "unknown element");
            return nullptr;
        }
        const Style s = computeStyle(el, parentStyle);
        checkUnsupportedProperties(el);
        auto node = std::make_unique<Node>();
        node->element = name;
        node->line = lineOf(el);
        node->name = instanceName(el);
        node->opacity = s.opacity;
        node->visible = s.displayed && s.visible;
        readTransform(el, node->transform);

        if (name == "g") {
            node->kind = Node::Kind::Group;
            node->layer = attr(el, "inkscape:groupmode") == "layer";
            if (has(el, "data-frame")) {
                if (symbolTop)
                    node->frame = true;
                else
                    fault(el, "a data-frame group must be a direct child of a symbol");
            }
            if (node->layer) node->name.clear();  // a layer's label is not an instance name
            readContent(el, s, node->children, false, depth);
            return node;
        }
        if (isDrawingElement(name)) return readDrawing(el, name, s, std::move(node));
        if (name == "image") return readImage(el, std::move(node));
        if (name == "text") return readText(el, s, std::move(node));
        return readUse(el, std::move(node));
    }

    std::unique_ptr<Node> readDrawing(pugi::xml_node el, const std::string& name, const Style& s,
                                      std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Drawing;
        Path& path = node->item.path;
        bool ok = true;
        if (name == "path") {
            std::string error;
            if (!parsePathData(attr(el, "d"), path, error)) {
                fault(el, error);
                return nullptr;
            }
        } else if (name == "rect") {
            double x = 0, y = 0, w = 0, h = 0, rx = 0, ry = 0;
            ok = length(el, "x", x) & length(el, "y", y) & length(el, "width", w) &
                 length(el, "height", h) & length(el, "rx", rx, -1) & length(el, "ry", ry, -1);
            if (ok && (w < 0 || h < 0)) {
                fault(el, "a negative width or height");
                ok = false;
            }
            if (!ok) return nullptr;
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
            ok = length(el, "cx", cx) & length(el, "cy", cy) & length(el, "r", r);
            if (ok && r < 0) {
                fault(el, "a negative radius");
                ok = false;
            }
            if (!ok) return nullptr;
            if (r > 0) appendEllipse(path, cx, cy, r, r);
        } else if (name == "ellipse") {
            double cx = 0, cy = 0, rx = 0, ry = 0;
            ok = length(el, "cx", cx) & length(el, "cy", cy) & length(el, "rx", rx, -1) &
                 length(el, "ry", ry, -1);
            if (!ok) return nullptr;
            if (rx < 0) rx = ry;
            if (ry < 0) ry = rx;
            if (rx > 0 && ry > 0) appendEllipse(path, cx, cy, rx, ry);
        } else if (name == "line") {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            ok = length(el, "x1", x1) & length(el, "y1", y1) & length(el, "x2", x2) &
                 length(el, "y2", y2);
            if (!ok) return nullptr;
            path.moveTo(x1, y1);
            path.lineTo(x2, y2);
        } else {  // polyline, polygon
            std::vector<double> v;
            std::string_view points = attr(el, "points");
            if (!parseNumberList(points, v)) {
                fault(el, "bad number in points '" + std::string(points.substr(0, 40)) + "'");
                return nullptr;
            }
            if (v.size() % 2 != 0) {
                fault(el, "an odd number of coordinates in points");
                return nullptr;
            }
            for (size_t i = 0; i + 1 < v.size(); i += 2) {
                if (i == 0)
                    path.moveTo(v[i], v[i + 1]);
                else
                    path.lineTo(v[i], v[i + 1]);
            }
            if (name == "polygon" && !v.empty()) path.close();
        }
        ShapeItem& item = node->item;
        // A line has no inside to fill.
        if (name != "line") item.fill = resolvePaint(el, s.fill, s.fillOpacity, s, path);
        item.stroke = resolvePaint(el, s.stroke, s.strokeOpacity, s, path);
        item.fillRule = s.fillRule;
        item.strokeWidth = s.strokeWidth;
        item.lineJoin = s.lineJoin;
        item.lineCap = s.lineCap;
        item.miterLimit = s.miterLimit;
        return node;
    }

    std::unique_ptr<Node> readImage(pugi::xml_node el, std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Image;
        const std::string ref(href(el));
        if (ref.empty()) {
            fault(el, "an image needs an href naming a PNG file");
            return nullptr;
        }
        if (ref.rfind("data:", 0) == 0) {
            fault(el, "embedded images are not supported: link the PNG file instead");
            return nullptr;
        }
        // Only files beside the document or below it: no schemes, absolute paths or "..".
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
        bool ok = length(el, "x", node->imageX) & length(el, "y", node->imageY) &
                  length(el, "width", node->imageWidth, -1) &
                  length(el, "height", node->imageHeight, -1);
        if (!ok) return nullptr;
        const std::filesystem::path file = model_.file.parent_path() / rel;
        if (!staysInside(file, model_.file.parent_path())) {
            fault(el, "image '" + ref.substr(0, 60) + "' leads outside the SVG file's folder");
            return nullptr;
        }
        auto cached = images_.find(file.string());
        if (cached != images_.end()) {
            node->bitmap = cached->second;
        } else {
            std::string error;
            node->bitmap = loadImage(file, error);
            if (!node->bitmap) {
                fault(el, error);
                return nullptr;
            }
            images_.emplace(file.string(), node->bitmap);
        }
        if (node->imageWidth < 0) node->imageWidth = node->bitmap->width();
        if (node->imageHeight < 0) node->imageHeight = node->bitmap->height();
        return node;
    }

    // Whether `file`, with symbolic links followed, lies inside `folder`. A file that does not
    // exist passes here and is reported as missing when loaded.
    static bool staysInside(const std::filesystem::path& file,
                            const std::filesystem::path& folder) {
        std::error_code ec1, ec2;
        const auto f = std::filesystem::weakly_canonical(std::filesystem::absolute(file, ec1), ec1);
        const auto d = std::filesystem::weakly_canonical(
            std::filesystem::absolute(folder.empty() ? "." : folder, ec2), ec2);
        if (ec1 || ec2) return true;
        auto fi = f.begin();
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
            const std::string name = localName(c);
            if (name.empty() || name == "title" || name == "desc") continue;
            if (name != "tspan") {
                fault(c, "unsupported element inside text");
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

    std::unique_ptr<Node> readText(pugi::xml_node el, const Style& s, std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Text;
        std::vector<double> xs, ys;
        if (!parseNumberList(attr(el, "x"), xs) || !parseNumberList(attr(el, "y"), ys)) {
            fault(el, "bad number in x or y");
            return nullptr;
        }
        const double x = xs.empty() ? 0 : xs[0], y = ys.empty() ? 0 : ys[0];
        std::deque<Style> styles;
        const Style* formatStyle = nullptr;
        std::string raw;
        started_ = false;
        gatherText(el, s, attr(el, "xml:space") == "preserve", raw, formatStyle, styles, 0);
        const bool preserve = attr(el, "xml:space") == "preserve";
        // Collapse spaces and trim each line unless spaces are preserved.
        std::string text;
        size_t longest = 0, lines = 1, lineLength = 0;
        size_t start = 0;
        while (true) {
            size_t end = raw.find('\n', start);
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
            lineLength = line.size();
            longest = std::max(longest, lineLength);
            if (end == std::string::npos) break;
            text += '\n';
            ++lines;
            start = end + 1;
        }
        node->text = text;
        const Style& f = formatStyle ? *formatStyle : s;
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
                fault(el, "the fill of a text must be a colour");
                return nullptr;
        }
        double w = 0, h = 0;
        const double estimatedWidth =
            static_cast<double>(longest) * kTextAverageAdvance * format.size + 2 * kTextGutter;
        const double estimatedHeight =
            static_cast<double>(lines) * kTextLineHeight * format.size + 2 * kTextGutter;
        bool ok = length(el, "data-width", w, estimatedWidth) &
                  length(el, "data-height", h, estimatedHeight);
        if (!ok) return nullptr;
        if (w < 0 || h < 0) {
            fault(el, "a negative data-width or data-height");
            return nullptr;
        }
        double left = x - kTextGutter;
        if (format.align == TextAlign::Center) left = x - w / 2;
        if (format.align == TextAlign::Right) left = x - w + kTextGutter;
        node->box = {left, y - kTextGutter - kTextAscent * format.size, w, h};
        return node;
    }

    std::unique_ptr<Node> readUse(pugi::xml_node el, std::unique_ptr<Node> node) {
        node->kind = Node::Kind::Use;
        std::string_view ref = href(el);
        if (ref.size() < 2 || ref[0] != '#') {
            fault(el, ref.empty() ? "an instance needs an href naming a symbol ('#NAME')"
                                  : "bad reference '" + std::string(ref.substr(0, 40)) +
                                        "': write '#NAME' to name a symbol");
            return nullptr;
        }
        node->symbol = std::string(ref.substr(1));
        auto it = ids_.find(node->symbol);
        if (it != ids_.end() && !isLocalSymbol(it->second)) {
            fault(el, "'#" + node->symbol + "' is not a symbol");
            return nullptr;
        }
        double x = 0, y = 0;
        if (!(length(el, "x", x) & length(el, "y", y))) return nullptr;
        node->transform = node->transform * Matrix::translation(x, y);
        return node;
    }

    bool isLocalSymbol(pugi::xml_node n) {
        const std::string name = localName(n);
        if (name == "symbol") return true;
        pugi::xml_node parent = n.parent();
        return isContentElement(name) && parent && localName(parent) == "defs";
    }

    // ---- instance cycles -------------------------------------------------------------------
    static void collectUses(const std::vector<std::unique_ptr<Node>>& nodes,
                            std::vector<const Node*>& out) {
        for (const auto& n : nodes) {
            if (n->kind == Node::Kind::Use) out.push_back(n.get());
            collectUses(n->children, out);
        }
    }

    void checkCycles() {
        const size_t n = model_.symbols.size();
        std::vector<std::vector<const Node*>> uses(n);
        for (size_t i = 0; i < n; ++i) collectUses(model_.symbols[i].children, uses[i]);
        std::vector<int> state(n, 0);  // 0 new, 1 on the path, 2 done
        std::vector<size_t> path;
        // Iterative depth-first search: a frame is (symbol, next use to follow).
        for (size_t startSymbol = 0; startSymbol < n; ++startSymbol) {
            if (state[startSymbol]) continue;
            std::vector<std::pair<size_t, size_t>> stack{{startSymbol, 0}};
            state[startSymbol] = 1;
            while (!stack.empty()) {
                auto& [sym, next] = stack.back();
                if (next == uses[sym].size()) {
                    state[sym] = 2;
                    stack.pop_back();
                    continue;
                }
                const Node* use = uses[sym][next++];
                auto target = model_.symbolIndex.find(use->symbol);
                if (target == model_.symbolIndex.end()) continue;
                const size_t t = target->second;
                if (state[t] == 1) {
                    std::string chain;
                    bool on = false;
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
    std::unordered_map<std::string, pugi::xml_node> ids_;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> images_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<Model> readModel(std::string_view text, const std::filesystem::path& file,
                                 std::vector<ContentError>& errors) {
    auto model = std::make_unique<Model>();
    model->file = file;
    model->fileLabel = file.string();
    Reader reader(text, *model, errors);
    if (!reader.run()) return nullptr;
    return model;
}

}  // namespace wh::svg
