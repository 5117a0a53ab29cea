#pragma once
// What main() settles before the window opens: the command line and where the game's files are.

#include <filesystem>
#include <optional>

#include "runtime/host/sdl_host.h"

namespace wh {

// Reads the command line into `host` and finds the packages folder. When the game must stop
// before it starts, prints why and returns the exit code: 0 after the help, 2 for a command line
// it does not understand (one line saying what is wrong, then the usage), 1 when the packages
// cannot be found.
std::optional<int> prepareStart(int argc, const char* const* argv, SdlHostOptions& host,
                                std::filesystem::path& ressources);

// The web engine's module of this executable (app/game_files.h).
std::filesystem::path webEngineModule();

}  // namespace wh
