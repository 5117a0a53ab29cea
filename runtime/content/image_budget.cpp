#include "runtime/content/image_budget.h"

#include <pugixml.hpp>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/content/data_uri.h"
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

struct DocumentImages {
    std::set<std::string> files;  // as the SVG reader will look for them
    // Embedded pictures: the element's id ("" when it has none) and its data URI.
    std::vector<std::pair<std::string, std::string>> embedded;
};

// The images of a document; hrefs the reader refuses without reading anything are left out.
// Walks the tree without recursion, so any depth is safe.
DocumentImages imagesOf(const pugi::xml_document& document, const std::filesystem::path& folder) {
    DocumentImages images;
    std::set<std::string>& files = images.files;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && localName(node.name()) == "image") {
            const std::string ref = hrefOf(node);
            if (ref.rfind("data:", 0) == 0)
                images.embedded.emplace_back(node.attribute("id").value(), ref);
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
    return images;
}

}  // namespace

bool ImageBudget::charge(const std::filesystem::path& png, std::string& why) {
    long long width = 0, height = 0;
    if (!readPngSize(png, width, height)) return true;
    return chargePixels(png.filename().string(), width, height, why);
}

bool ImageBudget::chargePixels(const std::string& what, long long width, long long height,
                               std::string& why) {
    const long long pixels = width * height;
    if (pixels > kPackageImagePixels - pixels_) {
        why = what + " (" + std::to_string(width) + " x " + std::to_string(height) +
              " pixels) would take the package's decoded images past " +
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
    const DocumentImages images = imagesOf(document, folder);
    for (const std::string& file : images.files)
        if (!charge(file, why)) return false;
    for (const auto& [id, uri] : images.embedded) {
        EmbeddedPicture picture;
        std::string fault;
        long long width = 0, height = 0;
        // A picture that does not decode is the reader's to report.
        if (!decodePictureUri(uri, picture, fault) || !embeddedPictureSize(picture, width, height))
            continue;
        const std::string what =
            id.empty() ? "an embedded picture" : "the embedded picture '" + id + "'";
        if (!chargePixels(what, width, height, why)) return false;
    }
    return true;
}

}  // namespace wh
