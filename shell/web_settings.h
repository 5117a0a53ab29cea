#pragma once
// The web layer's settings: the addresses of the maker's site, the advert site and the social
// network, and the game's identifier there. They come from one JSON object: the defaults
// shipped in the shell package (ressources/shell/web-settings.json), then the player's own file
// (settings.json in the game's XDG config folder, ~/.config/woolhaven by default), then, for
// tests, the file that WOOLHAVEN_SETTINGS names. Each later file overrides the keys it has.

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/device/device.h"
#include "runtime/device/documents.h"

namespace wh {

struct WebSettings {
    // The maker's page, and the base of the score server's pages under "/woolhaven/".
    std::string makerSite;
    // The base of the advert page "/woolhaven/leadbolt.html".
    std::string advertSite;
    // The social network's dialog host for phones, base of "/dialog/apprequests".
    std::string socialDialogHost;
    // The social network's OAuth login dialog, token endpoint, graph API base and the address
    // its login returns to.
    std::string socialLoginDialog;
    std::string socialTokenEndpoint;
    std::string socialGraph;
    std::string socialLoginRedirect;
    // The game's identifier with the social network.
    std::string socialAppId;
};

inline constexpr const char* kWebSettingsVariable = "WOOLHAVEN_SETTINGS";
inline constexpr const char* kWebSettingsFile = "web-settings.json";

// The player's own settings file: $XDG_CONFIG_HOME/woolhaven/settings.json, with
// XDG_CONFIG_HOME defaulting to ~/.config; empty without HOME or XDG_CONFIG_HOME.
std::filesystem::path playerSettingsFile(const EnvironmentLookup& env);

// Reads the layers in order. A file that is missing is skipped (the shipped one is required
// only in the sense that its absence is traced); a file that cannot be read or parsed, a key
// that is not known, a value that is not text, and an address that is neither empty nor http
// or https are each traced and skipped. The social login's addresses (dialog, token endpoint,
// graph, redirect) carry a token or a code: they must be https, or http to this machine for
// tests. Addresses lose a trailing "/".
WebSettings loadWebSettings(const std::filesystem::path& shippedFile, const EnvironmentLookup& env,
                            Trace& trace);

// One layer over `settings`; returns false (and traces why) when the file could not be used.
bool applyWebSettingsFile(WebSettings& settings, const std::filesystem::path& file, Trace& trace);

}  // namespace wh
