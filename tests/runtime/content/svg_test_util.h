#pragma once
// Helpers for the SVG reader tests: documents from text, errors as strings.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/svg_document.h"

namespace wh::svgtest {

// Wraps content in an <svg> root with the usual Inkscape namespaces.
inline std::string wrap(std::string_view content) {
    return std::string(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
               "xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\">\n") +
           std::string(content) + "\n</svg>\n";
}

inline std::string joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.text() + "\n";
    return out;
}

struct Parsed {
    std::unique_ptr<SvgDocument> doc;
    std::vector<ContentError> errors;
};

inline Parsed parse(std::string_view text, const std::string& file = "test.svg") {
    Parsed p;
    p.doc = SvgDocument::parse(text, file, p.errors);
    return p;
}

}  // namespace wh::svgtest
