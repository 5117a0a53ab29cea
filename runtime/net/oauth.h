#pragma once
// The pieces of an OAuth authorization code login with PKCE (RFC 7636) that are not HTTP:
// unguessable tokens from the system's random source and the S256 code challenge.

#include <optional>
#include <string>
#include <string_view>

namespace wh {

// `bytes` random bytes from the system's cryptographic source, base64url without padding.
// Nothing when the source fails.
std::optional<std::string> randomUrlToken(size_t bytes = 32);

// base64url (no padding) of the SHA-256 of the verifier.
std::string pkceChallenge(std::string_view verifier);

std::string base64Url(std::string_view bytes);

// An access token as a bearer header may carry it (RFC 6750 b64token): letters, digits and
// "-._~+/", at least one, then only "=" padding. Nothing else, no control character, no space.
bool isB64Token(std::string_view token);

}  // namespace wh
