#pragma once
// Helpers for the SVG reader tests: documents from text, errors as strings.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/content/svg_document.h"

namespace wh::svgtest {

// Wraps content in an <svg> root with the usual Inkscape namespaces.
// Bytes in base64, as data URIs hold them.
inline std::string base64(const std::string& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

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
