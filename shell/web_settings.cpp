/*
 * Fills the web settings from up to three JSON files: the shipped defaults, the player's own file,
 * then one named by an environment variable. Each file overrides only the keys it holds, so the
 * last valid value wins. A bad entry is traced and skipped, leaving the earlier value in place.
 */
#include "shell/web_settings.h"

#include <nlohmann/json.hpp>

#include "runtime/device/small_file.h"
#include "runtime/net/url.h"

namespace wh {

namespace {

// Ties a JSON name to the member it fills, so one loop serves all settings. `secure` is looked at
// only when `address` is set.
struct Key {
    const char* name;
    std::string WebSettings::*field;
    bool address;
    bool secure = false;  // carries a token or a login's code: https only
};

const Key kKeys[] = {
    {"makerSite", &WebSettings::makerSite, true},
    {"advertSite", &WebSettings::advertSite, true},
    {"socialDialogHost", &WebSettings::socialDialogHost, true},
    {"socialLoginDialog", &WebSettings::socialLoginDialog, true, true},
    {"socialTokenEndpoint", &WebSettings::socialTokenEndpoint, true, true},
    {"socialGraph", &WebSettings::socialGraph, true, true},
    {"socialLoginRedirect", &WebSettings::socialLoginRedirect, true, true},
    {"socialAppId", &WebSettings::socialAppId, false},
};

}  // namespace

// An empty variable counts as unset. With only HOME set to "/home/player", the result is
// "/home/player/.config/woolhaven/settings.json"; with neither variable, it is an empty path,
// which loadWebSettings() skips.
std::filesystem::path playerSettingsFile(const EnvironmentLookup& env) {
    std::filesystem::path config;
    if (auto xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty()) {
        config = *xdg;
    } else if (auto home = env("HOME"); home && !home->empty()) {
        config = std::filesystem::path(*home) / ".config";
    } else {
        return {};
    }
    return config / "woolhaven" / "settings.json";
}

// True means the file was read and held an object, even if every entry in it was ignored. On
// false, the settings are untouched.
bool applyWebSettingsFile(WebSettings& settings, const std::filesystem::path& file, Trace& trace) {
    const std::string where = "settings " + file.string() + ": ";
    const SmallFile read = readSmallFile(file, kSettingsFileLimit);
    if (read.status != SmallFile::Status::Read) {
        trace.line(where + fileFault(read, kSettingsFileLimit) + "; ignored");
        return false;
    }
    const nlohmann::json json = nlohmann::json::parse(read.bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        trace.line(where + "is not one JSON object");
        return false;
    }
    for (const auto& [name, value] : json.items()) {
        const Key* key = nullptr;
        for (const Key& k : kKeys)
            if (name == k.name) key = &k;
        if (!key) {
            trace.line(where + "unknown key \"" + name + "\" ignored");
            continue;
        }
        if (!value.is_string()) {
            trace.line(where + "\"" + name + "\" is not text; ignored");
            continue;
        }
        std::string v = value.get<std::string>();
        // Trailing slashes go because other code appends paths that begin with one. Empty text
        // skips the address checks and is stored, so a later file can blank a setting that an
        // earlier one filled.
        if (key->address) {
            while (!v.empty() && v.back() == '/') v.pop_back();
            if (!v.empty() && !isHttpAddress(v)) {
                trace.line(where + "\"" + name + "\" is not an http or https address; ignored");
                continue;
            }
            if (!v.empty() && key->secure && !isSecureAddress(v)) {
                trace.line(where + "\"" + name + "\" is not an https address; ignored");
                continue;
            }
        }
        settings.*(key->field) = std::move(v);
    }
    return true;
}

WebSettings loadWebSettings(const std::filesystem::path& shippedFile, const EnvironmentLookup& env,
                            Trace& trace) {
    WebSettings settings;
    // The error code overload keeps exists() from throwing; a path that cannot be examined counts
    // as missing.
    std::error_code ec;
    if (std::filesystem::exists(shippedFile, ec))
        applyWebSettingsFile(settings, shippedFile, trace);
    else
        trace.line("settings: the shipped defaults " + shippedFile.string() + " are missing");
    const std::filesystem::path player = playerSettingsFile(env);
    if (!player.empty() && std::filesystem::exists(player, ec))
        applyWebSettingsFile(settings, player, trace);
    // Applied without an existence test, so a wrongly named file leaves a trace line, whereas an
    // absent player file passes silently.
    if (auto named = env(kWebSettingsVariable); named && !named->empty())
        applyWebSettingsFile(settings, *named, trace);
    return settings;
}

}  // namespace wh
