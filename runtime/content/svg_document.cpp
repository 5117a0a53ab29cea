// Making display objects from a read SVG document: groups become containers, drawing elements
// shapes, images bitmaps, texts text fields and instances clips made by the factory.

#include "runtime/content/svg_document.h"

#include <algorithm>

#include "runtime/content/svg_model.h"
#include "runtime/content/svg_path.h"
#include "runtime/content/svg_transform.h"
#include "runtime/device/small_file.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace wh {

namespace {

using svg::Node;

// Instances nested deeper than this are refused: real art never comes close.
constexpr size_t kMaxInstanceDepth = 64;

// Symbols being made right now, innermost last, across every document (instances may lead
// from one document into another and back).
thread_local std::vector<std::string> tMaking;

class MakingGuard {
  public:
    explicit MakingGuard(std::string_view name) { tMaking.emplace_back(name); }
    ~MakingGuard() { tMaking.pop_back(); }
    MakingGuard(const MakingGuard&) = delete;
    MakingGuard& operator=(const MakingGuard&) = delete;
};

// Objects one outermost request may make: far above any real screen, but it stops symbols that
// each use the next several times from multiplying into billions of objects.
constexpr size_t kMaxObjects = 100000;
thread_local int tBuilds = 0;  // instantiate/instantiateRoot calls running, outermost first
thread_local size_t tMade = 0;
thread_local bool tTooMany = false;

// Counts the objects of the outermost request, whichever documents and factories it goes through.
class BuildGuard {
  public:
    BuildGuard() {
        if (tBuilds++ == 0) {
            tMade = 0;
            tTooMany = false;
        }
    }
    ~BuildGuard() { --tBuilds; }
    BuildGuard(const BuildGuard&) = delete;
    BuildGuard& operator=(const BuildGuard&) = delete;
};

// The viewport a <use> gives the symbol it shows (a negative side: not written), handed from the
// Builder making the <use> to the instantiate() call that fills the instance, whichever document
// that is. `outerWidth` and `outerHeight` are the using document's viewport, what a symbol
// without a size of its own fills.
struct UseViewport {
    bool set = false;
    double width = -1, height = -1;
    double outerWidth = 0, outerHeight = 0;
};
thread_local UseViewport tUseViewport;

// Takes the viewport the instance being made was given (consumed: nested instances see none).
UseViewport takeUseViewport() {
    UseViewport v = tUseViewport;
    tUseViewport = UseViewport();
    return v;
}

// Limits `o` by `clip`, given in the coordinates of o's parent.
void attachClip(DisplayObject& o, const std::shared_ptr<const ClipRegion>& clip) {
    if (!clip) return;
    const Matrix local = o.localMatrix();
    if (local.determinant() == 0) return;  // collapsed: draws nothing anyway
    o.clip = chainedClip(transformedClip(clip, local.inverted()), o.clip);
}

bool isBeingMade(std::string_view name) {
    return std::find(tMaking.begin(), tMaking.end(), name) != tMaking.end();
}

std::string makingChain(std::string_view last) {
    std::string chain;
    for (const auto& name : tMaking) chain += name + " -> ";
    return chain + std::string(last);
}

// Where an object's content goes, seen from the object being built: `bake` is a transform that
// could not be given to a display object above (a skew, or a layer's or frame's transform),
// `alpha`, `hidden` and `clip` (in the coordinates of the objects' parent) what flattened
// layers and frames pass down.
struct Context {
    Matrix bake;
    double alpha = 1;
    bool hidden = false;
    std::shared_ptr<const ClipRegion> clip;
};

class Builder {
  public:
    Builder(const svg::Model& model, const InstanceFactory& factory,
            std::vector<ContentError>& errors)
        : model_(model), factory_(factory), errors_(errors) {}

    bool ok() const { return ok_; }

    void build(const std::vector<std::unique_ptr<Node>>& nodes, const Context& ctx,
               Clip::FrameContent& out) {
        Shape* merged = nullptr;
        for (const auto& node : nodes) buildNode(*node, ctx, out, merged);
    }

    void buildNode(const Node& node, const Context& ctx, Clip::FrameContent& out, Shape*& merged) {
        if (tooMany(node)) return;
        Made m;
        m.full = ctx.bake * node.transform;
        m.visible = node.visible && !ctx.hidden;
        m.alpha = node.opacity * ctx.alpha;
        // The clip of what this node makes, in the coordinates of its parent.
        m.clip = chainedClip(transformedClip(node.clip, m.full), ctx.clip);
        // Unnamed visible unclipped drawings in a row share one shape.
        if (node.kind != Node::Kind::Drawing || !node.name.empty() || !m.visible || node.clip)
            merged = nullptr;
        if (node.layer) {
            build(node.children, {m.full, m.alpha, !m.visible, m.clip}, out);
            merged = nullptr;
            return;
        }
        switch (node.kind) {
            case Node::Kind::Group:
                buildGroup(node, m, out);
                break;
            case Node::Kind::Drawing:
                buildDrawing(node, m, out, merged);
                break;
            case Node::Kind::Image:
                buildImage(node, m, out);
                break;
            case Node::Kind::Text:
                buildText(node, m, out);
                break;
            case Node::Kind::Use:
                buildInstance(node, m, out);
                break;
        }
    }

  private:
    // What every kind of node is made with: its transform from the object being built, and its
    // visibility, opacity and clip (in the coordinates of its parent).
    struct Made {
        Matrix full;
        bool visible = true;
        double alpha = 1;
        std::shared_ptr<const ClipRegion> clip;
    };

    // Counts the object; false (and said once) past the bound of one request.
    bool tooMany(const Node& node) {
        if (++tMade <= kMaxObjects) return false;
        if (!tTooMany) {
            tTooMany = true;
            fault(node, "more than " + std::to_string(kMaxObjects) +
                            " objects, the most one screen or symbol may be made of: the rest "
                            "is not made");
        }
        ok_ = false;
        return true;
    }

    void buildGroup(const Node& node, const Made& m, Clip::FrameContent& out) {
        auto c = std::make_unique<Container>();
        Context inner;
        if (!placeUnskewed(*c, m.full)) inner.bake = m.full;
        finish(*c, node, m.alpha, m.visible);
        attachClip(*c, m.clip);
        Clip::FrameContent kids;
        build(node.children, inner, kids);
        for (auto& k : kids) c->addChild(std::move(k));
        out.push_back(std::move(c));
    }

    void buildDrawing(const Node& node, const Made& m, Clip::FrameContent& out, Shape*& merged) {
        if (node.item.path.empty() && node.name.empty()) return;
        ShapeItem item = node.item;
        if (merged && !out.empty() && out.back().get() == merged) {
            item.transform = m.full;
            item.opacity = m.alpha;
            merged->items.push_back(std::move(item));
            return;
        }
        auto s = std::make_unique<Shape>();
        if (node.name.empty() && m.visible && !node.clip) {
            item.transform = m.full;
            item.opacity = m.alpha;
            merged = s.get();
        } else {
            if (!placeUnskewed(*s, m.full)) item.transform = m.full;
            finish(*s, node, m.alpha, m.visible);
        }
        attachClip(*s, m.clip);
        s->items.push_back(std::move(item));
        out.push_back(std::move(s));
    }

    void buildImage(const Node& node, const Made& made, Clip::FrameContent& out) {
        const auto& bmp = node.bitmap;
        const double bw = bmp->width(), bh = bmp->height();
        if (bw <= 0 || bh <= 0) return;
        const Matrix m = made.full * Matrix::translation(node.imageX, node.imageY) *
                         Matrix::scaling(node.imageWidth / bw, node.imageHeight / bh);
        svg::Placement p;
        if (svg::decompose(m, p)) {
            auto b = std::make_unique<Bitmap>(bmp, true);
            svg::place(*b, p);
            finish(*b, node, made.alpha, made.visible);
            attachClip(*b, made.clip);
            out.push_back(std::move(b));
            return;
        }
        // A skewed image is drawn as a shape filled with its pixels.
        auto s = std::make_unique<Shape>();
        ShapeItem item;
        svg::appendRect(item.path, 0, 0, bw, bh, 0, 0);
        item.fill.kind = Paint::Kind::TiledBitmap;
        item.fill.bitmap = bmp;
        item.transform = m;
        s->items.push_back(std::move(item));
        finish(*s, node, made.alpha, made.visible);
        attachClip(*s, made.clip);
        out.push_back(std::move(s));
    }

    void buildText(const Node& node, const Made& made, Clip::FrameContent& out) {
        const Matrix m = made.full * Matrix::translation(node.box.x, node.box.y);
        auto t = std::make_unique<TextField>();
        t->text = node.text;
        t->format = node.format;
        t->width = node.box.width;
        t->height = node.box.height;
        t->wordWrap = node.wrap;
        finish(*t, node, made.alpha, made.visible);
        svg::Placement p;
        if (svg::decompose(m, p)) {
            svg::place(*t, p);
            attachClip(*t, made.clip);
            out.push_back(std::move(t));
            return;
        }
        // A skewed field: a turned field inside an unnamed container that turns and scales
        // unevenly, which together make the whole matrix.
        svg::Placement outer, inner;
        svg::decomposeSkewed(m, outer, inner);
        svg::place(*t, inner);
        auto c = std::make_unique<Container>();
        svg::place(*c, outer);
        attachClip(*c, made.clip);
        c->addChild(std::move(t));
        out.push_back(std::move(c));
    }

    void buildInstance(const Node& node, const Made& m, Clip::FrameContent& out) {
        svg::Placement p;
        if (!svg::decompose(m.full, p)) {
            fault(node, "an instance of '" + node.symbol +
                            "' cannot be skewed: use only move, scale, rotate and flip");
            return;
        }
        if (isBeingMade(node.symbol)) {
            fault(node,
                  "instances lead back to the symbol being made: " + makingChain(node.symbol));
            return;
        }
        if (tMaking.size() >= kMaxInstanceDepth) {
            fault(node, "instances nested too deep");
            return;
        }
        const size_t before = errors_.size();
        tUseViewport = {true, node.useWidth, node.useHeight, model_.viewportWidth,
                        model_.viewportHeight};
        std::unique_ptr<Clip> instance = factory_ ? factory_(node.symbol) : nullptr;
        tUseViewport = UseViewport();
        if (errors_.size() != before) ok_ = false;
        if (!instance) {
            // A factory that explained its refusal has said enough.
            if (errors_.size() == before) fault(node, "unknown symbol '" + node.symbol + "'");
            ok_ = false;
            return;
        }
        svg::place(*instance, p);
        if (!node.name.empty()) instance->name = node.name;
        instance->alpha *= m.alpha;
        instance->visible = instance->visible && m.visible;
        attachClip(*instance, m.clip);
        out.push_back(std::move(instance));
    }

    // Gives `o` the matrix `m` unless it skews, which a display object cannot show.
    static bool placeUnskewed(DisplayObject& o, const Matrix& m) {
        svg::Placement p;
        if (!svg::decompose(m, p)) return false;
        svg::place(o, p);
        return true;
    }

    static void finish(DisplayObject& o, const Node& node, double alpha, bool visible) {
        o.name = node.name;
        o.alpha = alpha;
        o.visible = visible;
    }

    void fault(const Node& node, std::string message) {
        ContentError e;
        e.file = model_.fileLabel;
        e.line = node.line;
        e.element = node.element;
        e.message = std::move(message);
        errors_.push_back(std::move(e));
        ok_ = false;
    }

    const svg::Model& model_;
    const InstanceFactory& factory_;
    std::vector<ContentError>& errors_;
    bool ok_ = true;
};

}  // namespace

SvgDocument::SvgDocument(std::unique_ptr<svg::Model> model) : model_(std::move(model)) {}
SvgDocument::~SvgDocument() = default;

std::unique_ptr<SvgDocument> SvgDocument::read(const std::filesystem::path& file,
                                               std::vector<ContentError>& errors) {
    const SmallFile read = readSmallFile(file, kSvgFileLimit);
    if (read.status != SmallFile::Status::Read) {
        ContentError e;
        e.file = file.string();
        e.message = read.status == SmallFile::Status::Missing ? std::string("cannot open the file")
                                                              : fileFault(read, kSvgFileLimit);
        errors.push_back(std::move(e));
        return nullptr;
    }
    return parse(read.bytes, file, errors);
}

std::unique_ptr<SvgDocument> SvgDocument::parse(std::string_view text,
                                                const std::filesystem::path& file,
                                                std::vector<ContentError>& errors) {
    auto model = svg::readModel(text, file, errors);
    if (!model) return nullptr;
    return std::unique_ptr<SvgDocument>(new SvgDocument(std::move(model)));
}

const std::filesystem::path& SvgDocument::file() const {
    return model_->file;
}

const std::vector<ContentError>& SvgDocument::warnings() const {
    return model_->warnings;
}

const std::vector<ContentError>& SvgDocument::undrawn() const {
    return model_->undrawn;
}

double SvgDocument::viewportWidth() const {
    return model_->viewportWidth;
}

double SvgDocument::viewportHeight() const {
    return model_->viewportHeight;
}

namespace {

std::vector<SvgInstance> instancesIn(const std::vector<std::unique_ptr<svg::Node>>& nodes) {
    std::vector<SvgInstance> out;
    svg::visitUses(nodes, [&](const svg::Node& use, bool direct) {
        out.push_back({use.symbol, use.name, use.line, direct});
    });
    return out;
}

}  // namespace

std::vector<SvgInstance> SvgDocument::instances() const {
    return instancesIn(model_->root.children);
}

std::vector<SvgInstance> SvgDocument::uses(std::string_view symbol) const {
    const svg::Symbol* s = model_->findSymbol(symbol);
    return s ? instancesIn(s->children) : std::vector<SvgInstance>();
}

bool SvgDocument::hasSymbol(std::string_view symbol) const {
    return model_->findSymbol(symbol) != nullptr;
}

std::vector<std::string> SvgDocument::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& s : model_->symbols) names.push_back(s.name);
    return names;
}

bool SvgDocument::instantiate(std::string_view symbol, Clip& into, const InstanceFactory& factory,
                              std::vector<ContentError>& errors) const {
    const svg::Symbol* s = model_->findSymbol(symbol);
    ContentError e;
    e.file = model_->fileLabel;
    if (!s) {
        e.message = "unknown symbol '" + std::string(symbol) + "'";
        errors.push_back(std::move(e));
        return false;
    }
    if (isBeingMade(symbol)) {
        e.line = s->line;
        e.element = s->element;
        e.message = "instances lead back to the symbol being made: " + makingChain(symbol);
        errors.push_back(std::move(e));
        return false;
    }
    const UseViewport viewport = takeUseViewport();
    MakingGuard guard(symbol);
    BuildGuard counting;
    Builder builder(*model_, factory, errors);
    Context base;
    base.bake = s->transform;
    if (s->hasViewBox) {
        // The viewBox is fitted into the instance's viewport: sized by the <use>, else by the
        // symbol, else the whole viewport of the document that uses it (or of this one).
        auto side = [](double use, double own, double outer) {
            return use >= 0 ? use : own >= 0 ? own : outer;
        };
        const double w = side(viewport.width, s->width,
                              viewport.set ? viewport.outerWidth : model_->viewportWidth);
        const double h = side(viewport.height, s->height,
                              viewport.set ? viewport.outerHeight : model_->viewportHeight);
        base.bake = svg::viewBoxTransform(s->viewBox, s->ratio, w, h) * s->transform;
        if (s->clipsToViewport) {
            auto box = std::make_shared<ClipRegion>();
            ClipRegion::Part part;
            svg::appendRect(part.path, 0, 0, w, h, 0, 0);
            box->parts.push_back(std::move(part));
            into.clip = chainedClip(into.clip, box);
        }
    }
    const bool framed =
        std::any_of(s->children.begin(), s->children.end(), [](const auto& n) { return n->frame; });
    if (!framed) {
        Clip::FrameContent content;
        builder.build(s->children, base, content);
        into.addFrame(std::move(content));
    } else {
        // The frames' own visibility is ignored: artists hide frames while drawing the others,
        // and the timeline decides what shows.
        for (const auto& f : s->children) {
            if (!f->frame) continue;
            Clip::FrameContent content;
            builder.build(
                f->children,
                {base.bake * f->transform, f->opacity, false, transformedClip(f->clip, base.bake)},
                content);
            into.addFrame(std::move(content));
        }
        Clip::FrameContent always;
        Shape* merged = nullptr;
        for (const auto& n : s->children)
            if (!n->frame) builder.buildNode(*n, base, always, merged);
        for (auto& o : always) into.addChild(std::move(o));
    }
    into.alpha *= s->opacity;
    return builder.ok();
}

std::unique_ptr<Container> SvgDocument::instantiateRoot(const InstanceFactory& factory,
                                                        std::vector<ContentError>& errors) const {
    auto root = std::make_unique<Container>();
    BuildGuard counting;
    Builder builder(*model_, factory, errors);
    Clip::FrameContent content;
    // The page's viewBox maps user units onto stage units.
    Context page;
    page.bake = model_->rootTransform;
    builder.build(model_->root.children, page, content);
    for (auto& o : content) root->addChild(std::move(o));
    return root;
}

namespace svg {

std::shared_ptr<const DisplayObject> buildTile(const Model& model,
                                               const std::vector<std::unique_ptr<Node>>& nodes,
                                               std::vector<ContentError>& errors) {
    auto tile = std::make_shared<Container>();
    BuildGuard counting;
    const InstanceFactory none;
    Builder builder(model, none, errors);
    Clip::FrameContent content;
    builder.build(nodes, Context(), content);
    for (auto& o : content) tile->addChild(std::move(o));
    return tile;
}

std::unique_ptr<Node> copyNode(const Node& node) {
    auto copy = std::make_unique<Node>();
    static_cast<NodeFields&>(*copy) = node;
    for (const auto& c : node.children) copy->children.push_back(copyNode(*c));
    return copy;
}

}  // namespace svg

InstanceFactory SvgDocument::localFactory(std::vector<ContentError>& errors) const {
    return [this, &errors](std::string_view name) -> std::unique_ptr<Clip> {
        if (!hasSymbol(name)) return nullptr;
        auto clip = std::make_unique<Clip>();
        if (!instantiate(name, *clip, localFactory(errors), errors)) return nullptr;
        return clip;
    };
}

}  // namespace wh
