#pragma once
// What an SVG document is read into: a tree of checked, resolved nodes from which display
// objects are made. Everything that can be wrong with the file is found while building it.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/content_error.h"
#include "runtime/content/svg_viewport.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/geometry.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace wh::svg {

// Everything a node is but its children (so that a node can be copied).
struct NodeFields {
    enum class Kind { Group, Drawing, Image, Text, Use };
    Kind kind = Kind::Group;
    std::string element;  // the tag, for errors
    int line = 0;
    std::string name;  // instance name: data-name, else inkscape:label
    Matrix transform;  // the element's own transform (a `use` includes its x and y)
    double opacity = 1;
    bool visible = true;
    bool layer = false;  // an Inkscape layer: its children belong to its parent
    bool frame = false;  // a group carrying data-frame directly inside a symbol
    // The clip path, in the element's coordinates (its own transform applied), or null.
    std::shared_ptr<const ClipRegion> clip;

    // Drawing: the path in the element's coordinates with its paints (item.transform unused).
    ShapeItem item;
    // Image: the pixels and where they go in the element's coordinates.
    std::shared_ptr<BitmapData> bitmap;
    double imageX = 0, imageY = 0, imageWidth = 0, imageHeight = 0;
    // Text: the field's content and box (top-left corner and size in the element's coordinates).
    std::string text;
    TextFormat format;
    Rect box;
    bool wrap = false;  // lines broken at spaces to fit the box's width
    // Use: the symbol it shows, and the size of the viewport it gives a symbol with a viewBox
    // (negative: not written).
    std::string symbol;
    double useWidth = -1, useHeight = -1;
};

struct Node : NodeFields {
    std::vector<std::unique_ptr<Node>> children;
};

// A deep copy of `node` and its children.
std::unique_ptr<Node> copyNode(const Node& node);

struct Symbol {
    std::string name;
    std::string element;
    int line = 0;
    Matrix transform;  // of a group defined directly in <defs>
    double opacity = 1;
    std::vector<std::unique_ptr<Node>> children;
    // A <symbol viewBox>: its content is fitted into the viewport its instance gives it, sized
    // by the <use> (else by the symbol's own width and height, else the document's viewport),
    // and clipped to that viewport unless its overflow is visible.
    bool hasViewBox = false;
    ViewBox viewBox;
    AspectRatio ratio;
    double width = -1, height = -1;  // negative: not written
    bool clipsToViewport = false;
};

struct Model {
    std::filesystem::path file;
    std::string fileLabel;        // how errors name the file
    std::vector<Symbol> symbols;  // document order
    std::map<std::string, size_t, std::less<>> symbolIndex;
    Node root;  // the document's own content
    // The page: the viewport's size in px, and the map from user units onto it (the root
    // viewBox). The root content is made through that map.
    double viewportWidth = 0, viewportHeight = 0;
    Matrix rootTransform;
    // What the reader dropped or could not draw as written; the document still reads.
    std::vector<ContentError> warnings;
    // Those of the warnings that say a kind of thing is not drawn (masks, filters, markers).
    std::vector<ContentError> undrawn;

    const Symbol* findSymbol(std::string_view name) const {
        auto it = symbolIndex.find(name);
        return it == symbolIndex.end() ? nullptr : &symbols[it->second];
    }
};

// Calls `visit` for every <use> below `nodes`, depth first in document order, telling whether the
// instance is made as a direct child of what `nodes` fill (through layers only).
void visitUses(const std::vector<std::unique_ptr<Node>>& nodes,
               const std::function<void(const Node& use, bool direct)>& visit, bool direct = true);

// Reads the text into a model; faults go to `errors`, what was dropped to the model's warnings.
// Returns nullptr when any fault was found.
std::unique_ptr<Model> readModel(std::string_view text, const std::filesystem::path& file,
                                 std::vector<ContentError>& errors);

// Loads a PNG named by an image's href, relative to the folder of the SVG file. Shared by every
// image of a document that names the same file.
std::shared_ptr<BitmapData> loadImage(const std::filesystem::path& file, std::string& error);

// Decodes a PNG or JPEG picture embedded in a `data:` URI, refusing one whose text or decoded
// bytes are past a picture file's bound, or whose pixels are past a package's decoded-memory
// bound. nullptr with `error` set on any fault.
std::shared_ptr<BitmapData> loadEmbeddedImage(std::string_view uri, std::string& error);

// Makes the display objects of content that is drawn as a whole wherever it is shown (a
// pattern's tile). Instances of symbols cannot be made there: a `<use>` in such content is a
// clone. Faults go to `errors`.
std::shared_ptr<const DisplayObject> buildTile(const Model& model,
                                               const std::vector<std::unique_ptr<Node>>& nodes,
                                               std::vector<ContentError>& errors);

}  // namespace wh::svg
