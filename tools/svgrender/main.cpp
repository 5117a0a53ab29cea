// svgrender FILE.svg OUT.png [--zoom Z]
// Draws the file's own content as the game draws it, at the page's size times the zoom, and
// prints every warning and fault with file and line. Exits non-zero only when the file cannot be
// read (or the picture cannot be written).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/content/svg_document.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/render/png.h"
#include "runtime/render/renderer.h"

namespace {

// Pictures larger than this on either side are refused rather than allocated.
constexpr double kLargestSide = 16384;

void usage(std::ostream& out) {
    out << "usage: svgrender FILE.svg OUT.png [--zoom Z]\n"
           "  draws the whole file as the game draws it, at its page size times Z (default 1)\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    double zoom = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--zoom") {
            char* end = nullptr;
            zoom = i + 1 < argc ? std::strtod(argv[++i], &end) : 0;
            if (!end || *end != '\0' || !(zoom > 0) || !std::isfinite(zoom)) {
                std::cerr << "svgrender: --zoom needs a positive number\n";
                return 2;
            }
        } else if (arg == "-h" || arg == "--help") {
            usage(std::cout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "svgrender: unknown option " << arg << "\n";
            usage(std::cerr);
            return 2;
        } else {
            files.push_back(arg);
        }
    }
    if (files.size() != 2) {
        usage(std::cerr);
        return 2;
    }

    std::vector<wh::ContentError> errors;
    auto doc = wh::SvgDocument::read(files[0], errors);
    if (doc) {
        for (const auto& w : doc->warnings()) std::cerr << "warning: " << w.text() << "\n";
        // What other SVG renderers draw and the game does not, so the pictures differ.
        for (const auto& u : doc->undrawn())
            std::cerr << "warning: " << files[0] << ": differs from other renderers: " << u.message
                      << "\n";
    }
    for (const auto& e : errors) std::cerr << "error: " << e.text() << "\n";
    if (!doc) return 1;

    // What cannot be made (an unknown symbol, a skewed instance) is said and left out.
    std::vector<wh::ContentError> faults;
    auto root = doc->instantiateRoot(doc->localFactory(faults), faults);
    for (const auto& e : faults) std::cerr << "error: " << e.text() << "\n";

    // A file that gives no page size is drawn as far as its content reaches.
    double width = doc->viewportWidth(), height = doc->viewportHeight();
    if (!(width > 0) || !(height > 0)) {
        const wh::Rect b = root->getBounds(root.get());
        if (!(width > 0)) width = std::max(0.0, b.right());
        if (!(height > 0)) height = std::max(0.0, b.bottom());
    }
    const double w = std::ceil(width * zoom - 1e-9), h = std::ceil(height * zoom - 1e-9);
    if (w > kLargestSide || h > kLargestSide) {
        std::cerr << "error: " << files[0] << ": the picture would be " << w << " x " << h
                  << " pixels\n";
        return 1;
    }
    wh::BitmapData picture(std::max(1, static_cast<int>(w)), std::max(1, static_cast<int>(h)));
    wh::draw(picture, *root, wh::Matrix::scaling(zoom, zoom), true);
    std::string why;
    if (!wh::writePng(picture, files[1], why)) {
        std::cerr << "error: " << why << "\n";
        return 1;
    }
    return 0;
}
