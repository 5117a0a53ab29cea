#pragma once
// The game's command line: `woolhaven [--fullscreen] [--legacy] [--help] [--version]`.

#include <string>

namespace wh {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool legacy = false;  // the legacy screens (the old menu and the prototype level) instead
    std::string error;    // what was wrong with the command line; empty when it was right
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The options, the keys and the environment settings; the first line is the usage.
const std::string& helpText();
std::string usageLine();
// "woolhaven <version>".
std::string versionLine();

}  // namespace wh
