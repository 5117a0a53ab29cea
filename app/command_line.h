#pragma once
// The game's command line: `woolhaven [--fullscreen] [--help]`.

#include <string>

namespace wh {

struct CommandLine {
    bool help = false;
    bool fullscreen = false;
    std::string error;  // what was wrong with the command line; empty when it was right
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The options, the keys and the environment settings; the first line is the usage.
const std::string& helpText();
std::string usageLine();

}  // namespace wh
