/*
 * Builds login tokens and code challenges by passing raw bytes, random ones or a SHA-256 digest,
 * through one base64url encoder, and checks the form of bearer tokens.
 */
#include "runtime/net/oauth.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <vector>

namespace wh {

std::string base64Url(std::string_view bytes) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One byte left over gives two characters and two bytes give three, with the missing low bits
    // as zero. So 32 bytes become ten groups of four and a tail of three, 43 characters.
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (rest == 2) out += alphabet[(v >> 6) & 63];
    }
    return out;
}

bool isB64Token(std::string_view token) {
    auto tokenChar = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               std::string_view("-._~+/").find(c) != std::string_view::npos;
    };
    size_t i = 0;
    while (i < token.size() && tokenChar(token[i])) ++i;
    // Padding alone is no token: "==" stops here, while "ab=" passes and "a=b" fails below because
    // text follows the padding.
    if (i == 0) return false;
    while (i < token.size() && token[i] == '=') ++i;
    return i == token.size();
}

std::optional<std::string> randomUrlToken(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    // RAND_bytes returns 1 only on success; on any other result the buffer must not be used as a
    // token.
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return std::nullopt;
    return base64Url(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
}

std::string pkceChallenge(std::string_view verifier) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest);
    return base64Url(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace wh
