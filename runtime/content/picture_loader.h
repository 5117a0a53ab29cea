#pragma once
// Pictures a screen loads by a path relative to its package ("map.jpg"), as an image loader
// does: the load is asked for, the picture reports later that it has been initialised (its size
// and bitmap are known from then on), and it is unloaded when the screen is done with it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/bitmap_data.h"

namespace wh {

// One picture load.
class Picture {
  public:
    enum class Status { Loading, Initialised, Failed, Unloaded };

    Status status() const { return status_; }
    bool initialised() const { return status_ == Status::Initialised; }
    // The picture's size in pixels and its pixels; 0 and nullptr until it has been initialised
    // and after it has been unloaded.
    int width() const { return bitmap_ ? bitmap_->width() : 0; }
    int height() const { return bitmap_ ? bitmap_->height() : 0; }
    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmap_; }
    // Why the load failed (empty unless it did).
    const std::string& error() const { return error_; }

    // Heard once, when the picture has been initialised; set it empty to stop listening.
    std::function<void()> onInit;

    // Lets go of the picture: a load still running reports nothing any more.
    void unload();

    // For loaders: the picture is there (its listener is called), or it could not be read.
    void initialise(std::shared_ptr<BitmapData> bitmap);
    void fail(std::string error);

  private:
    Status status_ = Status::Loading;
    std::shared_ptr<BitmapData> bitmap_;
    std::string error_;
};

class PictureLoader {
  public:
    virtual ~PictureLoader() = default;
    // Starts loading the picture at `relative`, a path inside the package. The picture reports
    // later, never from inside this call.
    virtual std::shared_ptr<Picture> load(std::string_view relative) = 0;
};

// Reads the JPEG and PNG pictures of one package folder. A load asked for is carried out at the
// next deliver(), which the host calls between frames; a path that is not a plain relative path
// inside the folder, or a file that cannot be read, fails the load.
class PackagePictureLoader : public PictureLoader {
  public:
    explicit PackagePictureLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::shared_ptr<Picture> load(std::string_view relative) override;
    // Carries out the loads asked for so far; loads asked for meanwhile wait for the next call.
    void deliver();
    bool pending() const { return !queue_.empty(); }
    // Hears every failed load with its reason (the screens themselves report nothing).
    void setFailureReport(std::function<void(const std::string& error)> report) {
        report_ = std::move(report);
    }

  private:
    struct Request {
        std::weak_ptr<Picture> picture;
        std::string relative;
    };
    std::filesystem::path folder_;
    std::vector<Request> queue_;
    std::function<void(const std::string&)> report_;
};

// Reads a picture file by its extension: ".jpg" or ".jpeg" as JPEG, ".png" as PNG (opaque unless
// the PNG has an alpha channel). On failure returns nullptr and sets `error`.
std::shared_ptr<BitmapData> readPicture(const std::filesystem::path& file, std::string& error);

}  // namespace wh
