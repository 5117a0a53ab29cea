#pragma once
// How much decoded image memory one package load may take: the PNG bitmaps of its manifest and
// the PNG files its SVG documents show, of the package and every package it includes together.
// Each image is charged by the size its header declares before it is decoded, so a small
// package of huge images is refused before any of them takes memory.

#include <filesystem>
#include <string>
#include <string_view>

namespace wh {

// 16 777 216 pixels: 64 MiB at the four bytes a decoded pixel takes (docs/content-format.md).
inline constexpr long long kPackageImagePixels = 16LL * 1024 * 1024;

class ImageBudget {
  public:
    // Charges the PNG file `png`. False (nothing charged) when it would take the load past the
    // bound, with `why` saying so. A file that is no PNG is charged nothing: its reader reports it.
    bool charge(const std::filesystem::path& png, std::string& why);
    // Charges every PNG file the SVG document `svg` (its text, read from `folder`) shows, each
    // file once, and every picture embedded in it, as the SVG reader decodes them. False when they
    // would take the load past the bound.
    bool chargeImagesOf(std::string_view svg, const std::filesystem::path& folder,
                        std::string& why);

    long long pixels() const { return pixels_; }

  private:
    // Charges an image of that size; `what` names it in `why`.
    bool chargePixels(const std::string& what, long long width, long long height, std::string& why);
    long long pixels_ = 0;
};

}  // namespace wh
