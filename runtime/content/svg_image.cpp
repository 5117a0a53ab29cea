#include "runtime/content/data_uri.h"
#include "runtime/content/image_budget.h"
#include "runtime/content/svg_model.h"
#include "runtime/render/jpeg.h"
#include "runtime/render/png.h"

namespace wh::svg {

std::shared_ptr<BitmapData> loadImage(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "missing image '" + file.filename().string() + "'";
        return nullptr;
    }
    // The PNG reader takes regular files of a bounded size only: a pipe or a device put there
    // is refused, never opened for reading.
    std::string why;
    auto image = readPng(file, why);
    if (!image) error = "cannot read image '" + file.filename().string() + "': " + why;
    return image;
}

std::shared_ptr<BitmapData> loadEmbeddedImage(std::string_view uri, std::string& error) {
    EmbeddedPicture picture;
    if (!decodePictureUri(uri, picture, error)) return nullptr;
    long long width = 0, height = 0;
    embeddedPictureSize(picture, width, height);
    // One picture may take no more than a whole package's images may.
    if (width * height > kPackageImagePixels) {
        error = "the embedded picture (" + std::to_string(width) + " x " + std::to_string(height) +
                " pixels) is larger than the " +
                std::to_string(kPackageImagePixels * 4 / (1024 * 1024)) +
                " MiB a package's decoded images may take";
        return nullptr;
    }
    const std::string what = "the embedded picture";
    if (picture.type == EmbeddedPicture::Type::Png) return decodePng(picture.bytes, what, error);
    return decodeJpeg(reinterpret_cast<const unsigned char*>(picture.bytes.data()),
                      picture.bytes.size(), what, error);
}

}  // namespace wh::svg
