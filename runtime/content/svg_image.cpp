#include "runtime/content/svg_model.h"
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

}  // namespace wh::svg
