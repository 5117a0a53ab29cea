/*
 * Splits, compares and checks web addresses, and turns name-value pairs into URL-encoded text and
 * back. The address checks and normalisers rest on split(), which in turn relies on schemeOf() and
 * drops the fragment, so they agree on where the host ends. Encoding works on single bytes and
 * knows nothing of character sets. The functions keep no state and report unusable input through
 * an empty result or false, or, in the normalisers, by cutting the text without further changes.
 */
#include "runtime/net/url.h"

#include <cctype>

namespace wh {

namespace {

bool unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 0x7F can
    // be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct AddressParts {
    std::string scheme;     // lower case
    std::string authority;  // as written
    std::string path;
    std::string query;  // without "?"
    bool hasQuery = false;
};

// Needs "//" after the scheme, so "mailto:x" gives nothing. The authority is not checked here and
// may be empty.
std::optional<AddressParts> split(std::string_view address) {
    const std::string scheme = schemeOf(address);
    if (scheme.empty()) return std::nullopt;
    std::string_view rest = address.substr(scheme.size() + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    // The fragment goes first, so that a "/" or "?" inside it is not taken for the start of a path
    // or query.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);
    AddressParts parts;
    parts.scheme = scheme;
    const auto authorityEnd = rest.find_first_of("/?");
    parts.authority = std::string(rest.substr(0, authorityEnd));
    rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    const auto question = rest.find('?');
    parts.path = std::string(rest.substr(0, question));
    if (question != std::string_view::npos) {
        parts.hasQuery = true;
        parts.query = std::string(rest.substr(question + 1));
    }
    return parts;
}

// Lower-cased host with the scheme's default port left out; user information kept as written.
std::string normalisedAuthority(const AddressParts& parts) {
    std::string authority = parts.authority;
    std::string user;
    // User information is set aside before lowering, as its case can matter. The last "@" ends it,
    // so the host is what follows.
    if (const auto at = authority.rfind('@'); at != std::string::npos) {
        user = authority.substr(0, at + 1);
        authority = authority.substr(at + 1);
    }
    authority = lower(authority);
    const std::string defaultPort = parts.scheme == "https" ? ":443" : ":80";
    if (authority.size() > defaultPort.size() &&
        authority.compare(authority.size() - defaultPort.size(), defaultPort.size(), defaultPort) ==
            0 &&
        authority.find(']', authority.size() - defaultPort.size()) == std::string::npos) {
        authority.resize(authority.size() - defaultPort.size());
    }
    return user + authority;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // As unsigned, a byte above 0x7F shifts to a digit index from 8 to 15; a negative char
        // would index before the table. The byte 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int hi = hexValue(text[i + 1]);
            const int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits, and the loop steps past the "%". A decoded byte is not
                // read again, so "%2541" becomes "%41" and not "A".
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string encodeForm(const FormVariables& variables) {
    std::string out;
    for (const auto& [name, value] : variables) {
        if (!out.empty()) out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

FormVariables decodeForm(std::string_view text) {
    FormVariables out;
    while (!text.empty()) {
        const auto amp = text.find('&');
        // Pieces are cut at "&" and "=" before decoding, so an encoded "%26" or "%3D" stays part
        // of its name or value. Only the first "=" divides: "a=b=c" is "a" with the value "b=c".
        const std::string_view piece = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        if (piece.empty()) continue;
        const auto eq = piece.find('=');
        if (eq == std::string_view::npos) {
            out.emplace_back(percentDecode(piece, true), std::string());
        } else {
            out.emplace_back(percentDecode(piece.substr(0, eq), true),
                             percentDecode(piece.substr(eq + 1), true));
        }
    }
    return out;
}

std::optional<std::string> formValue(const FormVariables& variables, std::string_view name) {
    for (const auto& [n, v] : variables)
        if (n == name) return v;
    return std::nullopt;
}

std::string withQuery(const std::string& address, const FormVariables& variables) {
    if (variables.empty()) return address;
    return address + (address.find('?') == std::string::npos ? '?' : '&') + encodeForm(variables);
}

std::string schemeOf(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    // A scheme starts with a letter, and the loop below refuses a "/" before the colon, so "a/b:c"
    // has none. "localhost:8080" does yield "localhost" here; split() then rejects it for lack of
    // "//".
    if (!std::isalpha(static_cast<unsigned char>(address[0]))) return {};
    for (size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return lower(address.substr(0, colon));
}

bool isHttpAddress(std::string_view address) {
    const auto parts = split(address);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return false;
    if (parts->authority.empty()) return false;
    // Looks through the whole address, fragment included, for spaces and control characters, line
    // breaks among them. Bytes above 0x7F pass.
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

bool isSecureAddress(std::string_view address) {
    if (!isHttpAddress(address)) return false;
    const auto parts = split(address);
    // The parts exist here, because isHttpAddress() has already split the same address.
    if (parts->scheme == "https") return true;
    std::string host = lower(parts->authority);
    if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    // Cuts the port, unless the last colon lies inside an IPv6 bracket: "[::1]:8080" becomes
    // "[::1]", while "[::1]" stays whole. The host must then match exactly, so "localhost.example"
    // is refused.
    if (const auto colon = host.rfind(':');
        colon != std::string::npos && host.find(']', colon) == std::string::npos)
        host.resize(colon);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string normalisedAddress(std::string_view address) {
    const auto parts = split(address);
    if (!parts) {
        const auto hash = address.find('#');
        return std::string(address.substr(0, hash));
    }
    std::string out = parts->scheme + "://" + normalisedAuthority(*parts);
    out += parts->path.empty() ? "/" : parts->path;
    if (parts->hasQuery) out += "?" + parts->query;
    return out;
}

std::string addressBase(std::string_view address) {
    const auto parts = split(address);
    // Text that does not split is only cut at its first "?" or "#", with no change of case.
    if (!parts) return std::string(address.substr(0, address.find_first_of("?#")));
    return parts->scheme + "://" + normalisedAuthority(*parts) +
           (parts->path.empty() ? "/" : parts->path);
}

FormVariables queryOf(std::string_view address) {
    const auto hash = address.find('#');
    // Works without split(), so a relative address such as "/p?a=1#x" gives its pairs too.
    address = address.substr(0, hash);
    const auto question = address.find('?');
    if (question == std::string_view::npos) return {};
    return decodeForm(address.substr(question + 1));
}

}  // namespace wh
