/*
 * Queues picture loads and carries them out later, in deliver(), which moves each Picture from
 * Loading to Initialised or Failed. Both transitions do nothing in any other state, so an unloaded
 * picture stays unloaded and its listener is called at most once.
 */
#include "runtime/content/picture_loader.h"

#include <algorithm>
#include <cctype>

#include "runtime/content/package_path.h"
#include "runtime/render/jpeg.h"
#include "runtime/render/png.h"

namespace wh {

void Picture::unload() {
    status_ = Status::Unloaded;
    bitmap_.reset();
    onInit = nullptr;
}

void Picture::initialise(std::shared_ptr<BitmapData> bitmap) {
    if (status_ != Status::Loading) return;
    status_ = Status::Initialised;
    bitmap_ = std::move(bitmap);
    if (onInit) {
        // Status and bitmap are set before this call, so the listener can read the size. Running a
        // copy keeps the function alive if onInit is reassigned meanwhile.
        auto listener = onInit;  // the listener may stop listening, or unload the picture
        listener();
    }
}

void Picture::fail(std::string error) {
    if (status_ != Status::Loading) return;
    status_ = Status::Failed;
    error_ = std::move(error);
}

std::shared_ptr<BitmapData> readPicture(const std::filesystem::path& file, std::string& error) {
    std::string extension = file.extension().string();
    // "MAP.JPG" is thus read as ".jpg". The lambda takes unsigned char because std::tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".jpg" || extension == ".jpeg") return readJpeg(file, error);
    if (extension == ".png") return readPng(file, error);
    error = "'" + file.string() + "': not a picture file (.jpg, .jpeg or .png)";
    return nullptr;
}

std::shared_ptr<Picture> PackagePictureLoader::load(std::string_view relative) {
    auto picture = std::make_shared<Picture>();
    // The queue holds a weak reference, so the caller must keep the returned picture or the load
    // is dropped. A bad path is noticed only in deliver().
    queue_.push_back({picture, std::string(relative)});
    return picture;
}

void PackagePictureLoader::deliver() {
    std::vector<Request> due;
    // Swapping empties queue_ first, so a listener that calls load() doesn't disturb this loop.
    due.swap(queue_);
    for (Request& request : due) {
        std::shared_ptr<Picture> picture = request.picture.lock();
        if (!picture || picture->status() != Picture::Status::Loading) continue;
        std::string fault;
        std::shared_ptr<BitmapData> bitmap;
        if (!checkPackagePath(request.relative, fault)) {
            fault = "picture \"" + request.relative + "\": " + fault;
        } else if (auto file = resolveInside(folder_, request.relative, fault)) {
            bitmap = readPicture(*file, fault);
        } else {
            fault = "picture \"" + request.relative + "\": " + fault;
        }
        if (bitmap) {
            picture->initialise(std::move(bitmap));
        } else {
            picture->fail(fault);
            if (report_) report_(fault);
        }
    }
}

}  // namespace wh
