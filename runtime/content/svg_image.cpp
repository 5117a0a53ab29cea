/*
 * Turns an image path into a shared bitmap, or into null with an error that shows only the file's
 * name, plus the PNG reader's reason when reading fails.
 */
#include "runtime/content/svg_model.h"
#include "runtime/render/png.h"

namespace wh::svg {

std::shared_ptr<BitmapData> loadImage(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "missing image '" + file.filename().string() + "'";
        return nullptr;
    }
    std::string why;
    auto image = readPng(file, why);
    if (!image) error = "cannot read image '" + file.filename().string() + "': " + why;
    return image;
}

}  // namespace wh::svg
