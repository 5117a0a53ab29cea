/*
 * Turns a data URI into the bytes of a PNG or JPEG picture and confirms that its header can be
 * read. decodePictureUri bounds the text, splits it at the first comma, takes type and encoding
 * from the part before, and decodes the rest with decodeBase64 or decodePercent. It then bounds
 * the result and has embeddedPictureSize read the picture's dimensions. On failure `out` may
 * already hold a type or some bytes, so it counts only when the result is true.
 */
#include "runtime/content/data_uri.h"

#include <algorithm>
#include <cctype>

#include "runtime/device/small_file.h"
#include "runtime/render/jpeg.h"
#include "runtime/render/png.h"

namespace wh {

namespace {

// Accepts the standard alphabet and the URL-safe one, where '-' and '_' replace '+' and '/'.
// Padding is not a digit: decodeBase64 handles '=' before calling this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Base64 with any white space between (drawing programs break long lines), padding optional.
bool decodeBase64(std::string_view text, std::string& out) {
    out.reserve(text.size() / 4 * 3);
    unsigned bits = 0;
    int count = 0;
    bool padded = false;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = base64Value(c);
        // Once a '=' has been seen, only white space and further '=' may follow.
        if (v < 0 || padded) return false;
        bits = (bits << 6) | static_cast<unsigned>(v);
        // Four 6-bit digits fill 24 bits, which leave as three bytes, high byte first: "TWFu"
        // gives "Man".
        if (++count == 4) {
            out.push_back(static_cast<char>((bits >> 16) & 0xFF));
            out.push_back(static_cast<char>((bits >> 8) & 0xFF));
            out.push_back(static_cast<char>(bits & 0xFF));
            bits = 0;
            count = 0;
        }
    }
    // A single left-over digit carries 6 bits, too few for a byte, so the text was cut.
    if (count == 1) return false;
    // Two digits hold 12 bits, the low 4 of them filler: "TQ" gives 1232, and 1232 >> 4 is 77,
    // 'M'.
    if (count == 2) out.push_back(static_cast<char>((bits >> 4) & 0xFF));
    // Three digits hold 18 bits, the low 2 of them filler: "TWE" gives "Ma".
    if (count == 3) {
        out.push_back(static_cast<char>((bits >> 10) & 0xFF));
        out.push_back(static_cast<char>((bits >> 2) & 0xFF));
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Copies everything but '%' escapes as it stands, so '+' remains a plus and white space is kept.
bool decodePercent(std::string_view text, std::string& out) {
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text. If the first is missing or bad, `hi` is -1 and the
        // second is never read.
        const int hi = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int lo = hi >= 0 ? hexValue(text[i + 2]) : -1;
        if (lo < 0) return false;
        // "%89" becomes 8 * 16 + 9 = 137.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

std::string lowerTrimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool decodePictureUri(std::string_view uri, EmbeddedPicture& out, std::string& error) {
    // Base64 takes four characters for three bytes: a text longer than a picture file's bound
    // in that form cannot decode within it.
    if (uri.size() > kPictureFileLimit / 3 * 4 + 1024) {
        error = "the embedded picture is larger than " + sizeText(kPictureFileLimit);
        return false;
    }
    // The first comma ends the header; later ones belong to the data.
    const size_t comma = uri.find(',');
    if (uri.substr(0, 5) != "data:" || comma == std::string_view::npos) {
        error = "a data URI must read 'data:image/png;base64,...'";
        return false;
    }
    std::string_view header = uri.substr(5, comma - 5);
    bool base64 = false;
    // Only the last parameter can mark base64: in "image/png;charset=x;base64" it does, while
    // earlier parameters are ignored.
    const size_t semicolon = header.rfind(';');
    if (semicolon != std::string_view::npos &&
        lowerTrimmed(header.substr(semicolon + 1)) == "base64") {
        base64 = true;
        header = header.substr(0, semicolon);
    }
    const std::string type = lowerTrimmed(header.substr(0, header.find(';')));
    if (type == "image/png") {
        out.type = EmbeddedPicture::Type::Png;
    } else if (type == "image/jpeg" || type == "image/jpg") {
        out.type = EmbeddedPicture::Type::Jpeg;
    } else if (!type.empty()) {
        error = "an embedded picture must be PNG or JPEG, not '" + type.substr(0, 40) + "'";
        return false;
    }
    const std::string_view data = uri.substr(comma + 1);
    // The decoders append, so bytes from an earlier use of `out` must go first.
    out.bytes.clear();
    if (!(base64 ? decodeBase64(data, out.bytes) : decodePercent(data, out.bytes))) {
        error = base64 ? "bad base64 in the embedded picture"
                       : "bad percent encoding in the embedded picture";
        return false;
    }
    // The bound on the text does not settle this: it allows for base64's growth, whereas unescaped
    // characters in the percent form give one byte each and can come out about a third over the
    // limit.
    if (out.bytes.size() > kPictureFileLimit) {
        error = "the embedded picture is larger than " + sizeText(kPictureFileLimit);
        return false;
    }
    // Old Inkscape writes no type at all: the bytes tell.
    if (type.empty()) {
        // rfind with position 0 tests the start only, without searching the whole picture.
        if (out.bytes.rfind("\x89PNG", 0) == 0) {
            out.type = EmbeddedPicture::Type::Png;
        } else if (out.bytes.rfind("\xFF\xD8", 0) == 0) {
            out.type = EmbeddedPicture::Type::Jpeg;
        } else {
            error =
                "an embedded picture must be PNG or JPEG: this one names no type and is "
                "neither";
            return false;
        }
    }
    long long w = 0, h = 0;
    // Runs for named types as well, so JPEG bytes labelled image/png are refused here. The size
    // itself is not kept; callers that need it ask again.
    if (!embeddedPictureSize(out, w, h)) {
        error = std::string("the embedded picture is not a valid ") +
                (out.type == EmbeddedPicture::Type::Png ? "PNG" : "JPEG") + " image";
        return false;
    }
    return true;
}

bool embeddedPictureSize(const EmbeddedPicture& picture, long long& width, long long& height) {
    if (picture.type == EmbeddedPicture::Type::Png) return pngSize(picture.bytes, width, height);
    return jpegSize(reinterpret_cast<const unsigned char*>(picture.bytes.data()),
                    picture.bytes.size(), width, height);
}

}  // namespace wh
