#pragma once
// Percent-encoding (RFC 3986), URL-encoded variables and the few address checks the web layer
// needs.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wh {

// Ordered name-value pairs, as sent in a form body or a query and as read from a reply.
using FormVariables = std::vector<std::pair<std::string, std::string>>;

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX".
std::string percentEncode(std::string_view text);
// "%XX" back to its byte ("+" to a space when `plusIsSpace`); a "%" not followed by two hex
// digits is kept as it is.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);

// "a=1&b=two%20words": each name and value percent-encoded, in the given order.
std::string encodeForm(const FormVariables& variables);
// The pairs of a URL-encoded text, in their order ("+" read as a space); empty pieces are
// skipped and a piece without "=" is a name with an empty value.
FormVariables decodeForm(std::string_view text);
// The value of the first pair called `name`, if any.
std::optional<std::string> formValue(const FormVariables& variables, std::string_view name);

// `address` followed by "?" (or "&" when it already has a query) and the encoded variables.
std::string withQuery(const std::string& address, const FormVariables& variables);

// The scheme of an absolute address in lower case ("https"), empty when there is none.
std::string schemeOf(std::string_view address);
// An http or https address with a host.
bool isHttpAddress(std::string_view address);
// An address fit to carry a secret (a token, a login's code): https, or http to this machine
// itself (127.0.0.1, localhost, [::1]), which never leaves it.
bool isSecureAddress(std::string_view address);

// The address without its fragment, with scheme and host in lower case, the scheme's default
// port left out and an empty path written "/": two addresses of the same page compare equal.
std::string normalisedAddress(std::string_view address);
// The address without query and fragment, normalised: where a redirect lands.
std::string addressBase(std::string_view address);
// The query of an address (after "?", before "#"), decoded into pairs.
FormVariables queryOf(std::string_view address);

}  // namespace wh
