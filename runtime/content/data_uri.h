#pragma once
// Pictures embedded in an SVG file as `data:` URIs, as drawing programs write imported pictures:
// "data:image/png;base64,...", or percent-encoded bytes without ";base64". Decoded in memory
// only, and bounded before decoding (by the text's length) and after (by the bytes').

#include <string>
#include <string_view>

namespace wh {

struct EmbeddedPicture {
    enum class Type { Png, Jpeg };
    Type type = Type::Png;
    std::string bytes;
};

// Decodes a `data:` URI of a PNG or JPEG picture (one that names no media type is taken by its
// bytes, as old Inkscape writes them). False with `error` set for any other media type, bad base64
// or percent encoding, bytes that are not the picture the type names, or a text or decoded size
// past a picture file's bound.
bool decodePictureUri(std::string_view uri, EmbeddedPicture& out, std::string& error);

// The width and height the picture's header declares, read without decoding its pixels.
bool embeddedPictureSize(const EmbeddedPicture& picture, long long& width, long long& height);

}  // namespace wh
