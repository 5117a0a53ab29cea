#pragma once
// An SVG file of a package, read once into a model from which display objects are made on
// demand. The conventions (symbols, frames, instance names, text fields, bitmaps) are described in
// docs/content-format.md.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/content_error.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace wh {

// Makes the instance for a `<use>` of a symbol. It returns the finished object: a compiled class
// for bound symbols, else a plain Clip, already filled with the symbol's frames (normally by
// calling instantiate() on the document that defines the symbol, which need not be the document
// holding the `<use>`). nullptr means the symbol cannot be made: the reader reports "unknown
// symbol" at the `<use>` unless the factory added errors of its own. The reader then sets the
// instance's name, transform, alpha and visibility from the `<use>`.
using InstanceFactory = std::function<std::unique_ptr<Clip>(std::string_view symbolName)>;

namespace svg {
struct Model;
}

// A `<use>` as written in a document.
struct SvgInstance {
    std::string symbol;  // the symbol it shows
    std::string name;    // its instance name, "" when it has none
    int line = 0;
    // Made as a direct child of what its content fills (the stage container, or the symbol's
    // clip): only Inkscape layers lie between.
    bool direct = false;
};

class SvgDocument {
  public:
    // Reads and checks a whole file. On any fault returns nullptr and appends one error per fault
    // found (all of them, not only the first). Invalid values, unknown elements and what the
    // game does not draw are no faults but warnings(), as SVG's error handling has it. Images
    // are loaded relative to the file's folder.
    static std::unique_ptr<SvgDocument> read(const std::filesystem::path& file,
                                             std::vector<ContentError>& errors);
    // The same from text already in memory; `file` names it in errors and locates its images.
    static std::unique_ptr<SvgDocument> parse(std::string_view text,
                                              const std::filesystem::path& file,
                                              std::vector<ContentError>& errors);

    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    const std::filesystem::path& file() const;

    // What the reader dropped or drew otherwise than written (an invalid value, an unknown
    // element, a path whose data breaks off, a mask), each with file and line. The document
    // reads regardless.
    const std::vector<ContentError>& warnings() const;
    // Those of the warnings that say a kind of thing is drawn without (masks, filters, markers),
    // one for each kind.
    const std::vector<ContentError>& undrawn() const;

    // The page's size in stage units (px; other units at 96 px per inch), 0 when the file does
    // not say. The document's own content is made through its viewBox onto this page.
    double viewportWidth() const;
    double viewportHeight() const;

    // The instances of the document's own content, and those inside a symbol (empty for an
    // unknown one), nested ones included, in document order.
    std::vector<SvgInstance> instances() const;
    std::vector<SvgInstance> uses(std::string_view symbol) const;

    bool hasSymbol(std::string_view symbol) const;
    // Library symbols in document order.
    std::vector<std::string> symbolNames() const;

    // Fills `into` (a fresh Clip or compiled subclass) with the symbol's frames: one frame per
    // direct child group carrying `data-frame`, in document order, or a single frame holding all
    // its children when it has none. Other children of a symbol with frames are added as
    // children of `into` and stay whatever frame is shown. `<use>` elements inside are made with
    // `factory`. Returns false and appends errors for an unknown symbol, an instance the factory
    // does not know, or a chain of instances that leads back to a symbol being made.
    bool instantiate(std::string_view symbol, Clip& into, const InstanceFactory& factory,
                     std::vector<ContentError>& errors) const;

    // The document's own content (everything outside `<defs>` and symbols), e.g. a screen's
    // stage. Inkscape layers are not objects: their contents become children of the layer's
    // parent. Faults are appended to `errors`; the rest of the content is still made.
    std::unique_ptr<Container> instantiateRoot(const InstanceFactory& factory,
                                               std::vector<ContentError>& errors) const;

    // A factory for documents that stand alone (tests, tools): makes a plain Clip for every
    // symbol of this document and nullptr for any other name. `errors` must outlive its use.
    InstanceFactory localFactory(std::vector<ContentError>& errors) const;

  private:
    explicit SvgDocument(std::unique_ptr<svg::Model> model);
    std::unique_ptr<svg::Model> model_;
};

}  // namespace wh
