#include "runtime/content/image_budget.h"

#include <pugixml.hpp>
#include <set>
#include <string_view>

#include "runtime/render/png.h"

namespace wh {

namespace {

std::string megabytes(long long pixels) {
    return std::to_string(pixels * 4 / (1024 * 1024)) + " MiB";
}

std::string_view localName(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The href of an element, in any namespace prefix ("href", "xlink:href").
std::string hrefOf(const pugi::xml_node& el) {
    for (const pugi::xml_attribute& a : el.attributes())
        if (localName(a.name()) == "href") return a.value();
    return {};
}

// The files the images of a document name, as the SVG reader will look for them; hrefs it
// refuses without reading anything are left out. Walks the tree without recursion, so any depth
// is safe.
std::set<std::string> imagesOf(const pugi::xml_document& document,
                               const std::filesystem::path& folder) {
    std::set<std::string> files;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && localName(node.name()) == "image") {
            const std::string ref = hrefOf(node);
            const std::filesystem::path rel(ref);
            bool read = !ref.empty() && ref.find(':') == std::string::npos && !rel.is_absolute();
            for (const auto& part : rel)
                if (part == "..") read = false;
            if (read) files.insert((folder / rel).string());
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    return files;
}

}  // namespace

bool ImageBudget::charge(const std::filesystem::path& png, std::string& why) {
    long long width = 0, height = 0;
    if (!readPngSize(png, width, height)) return true;
    const long long pixels = width * height;
    if (pixels > kPackageImagePixels - pixels_) {
        why = png.filename().string() + " (" + std::to_string(width) + " x " +
              std::to_string(height) + " pixels) would take the package's decoded images past " +
              megabytes(kPackageImagePixels);
        return false;
    }
    pixels_ += pixels;
    return true;
}

bool ImageBudget::chargeImagesOf(std::string_view svg, const std::filesystem::path& folder,
                                 std::string& why) {
    if (svg.find("image") == std::string_view::npos) return true;  // no image element at all
    pugi::xml_document document;
    if (!document.load_buffer(svg.data(), svg.size())) return true;  // the reader reports it
    for (const std::string& file : imagesOf(document, folder))
        if (!charge(file, why)) return false;
    return true;
}

}  // namespace wh
