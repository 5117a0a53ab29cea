#pragma once
// Where the user's documents folder is, and which addresses may go to the system browser.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

// Reads an environment variable (nullopt when unset). Injectable for tests.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvironmentLookup processEnvironment();

// The documents folder, first match: WOOLHAVEN_DOCUMENTS (for tests and portable installs),
// XDG_DOCUMENTS_DIR, the XDG_DOCUMENTS_DIR line of user-dirs.dirs in XDG_CONFIG_HOME (default
// ~/.config), then ~/Documents. Without HOME the relative folder "Documents" is used.
std::filesystem::path findDocumentsFolder(const EnvironmentLookup& env);

// Whether an address may be opened in the system browser: http or https (any case), a host,
// and no spaces or control characters.
bool isWebAddress(std::string_view url);

}  // namespace wh
