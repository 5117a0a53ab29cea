#pragma once
// Where the user's documents folder is, and which addresses may go to the system browser.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/device/device.h"

namespace wh {

// Reads an environment variable (nullopt when unset). Injectable for tests.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvironmentLookup processEnvironment();

// The home folder the password database gives the account running the game; nullopt when it
// gives none. Injectable for tests.
using HomeLookup = std::function<std::optional<std::string>()>;
HomeLookup accountHome();

// The largest user-dirs.dirs file read; a larger one is ignored.
inline constexpr std::size_t kUserDirsLimit = 64 * 1024;

// The documents folder, first match: WOOLHAVEN_DOCUMENTS (for tests and portable installs),
// XDG_DOCUMENTS_DIR, the XDG_DOCUMENTS_DIR line of user-dirs.dirs in XDG_CONFIG_HOME (default
// <home>/.config), then <home>/Documents. The XDG values count only as absolute paths. The home
// is HOME when that is an absolute path, else the account's home from the password database.
// A user-dirs.dirs that is no regular file (a device, a pipe) or is larger than kUserDirsLimit
// is ignored with a trace line. With no home at all the result is empty and a trace line says
// so: there is no documents folder, and the game runs without saving.
std::filesystem::path findDocumentsFolder(const EnvironmentLookup& env, Trace& trace,
                                          const HomeLookup& home);
// The same for this process's account, tracing to stderr.
std::filesystem::path findDocumentsFolder(const EnvironmentLookup& env);

// Whether an address may be opened in the system browser: http or https (any case), a host,
// and no spaces or control characters.
bool isWebAddress(std::string_view url);

}  // namespace wh
