/*
 * Turns the arguments into a CommandLine and supplies the texts printed about them. Parsing prints
 * nothing and changes no shared state, so the same arguments can be parsed again, as main() does
 * after prepareStart(). The usage line is cut from the help text, which keeps the two in step.
 */
#include "app/command_line.h"

#include <string_view>

namespace wh {

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // Starts at 1 because argv[0] is the program's name. The first argument that is not understood
    // ends the loop: `--legacy foo -f` sets legacy, reports foo and leaves fullscreen false.
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--fullscreen" || arg == "-f") {
            line.fullscreen = true;
        } else if (arg == "--legacy") {
            line.legacy = true;
        } else if (!arg.empty() && arg[0] == '-') {
            // A lone "-" also lands here. An empty argument has no first character to test, so it
            // is reported by the branch below.
            line.error = "unknown option '" + std::string(arg) + "'";
        } else {
            line.error = "unexpected argument '" + std::string(arg) + "'";
        }
    }
    return line;
}

const std::string& helpText() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::string text =
        "Usage: woolhaven [--fullscreen] [--legacy] [--help] [--version]\n"
        "Woolhaven: steer the sheepdog, carry the sheep into the pen before the clock runs out.\n"
        "\n"
        "Options:\n"
        "  -f, --fullscreen  start in fullscreen\n"
        "      --legacy      the older world-map menu and prototype level instead of the game\n"
        "  -h, --help        show this help and quit\n"
        "      --version     show the game's version and quit\n"
        "\n"
        "Keys: the arrows steer, space picks up and drops a sheep, Escape is the phone's back\n"
        "key, F11 or Alt+Enter switches fullscreen on and off.\n"
        "\n"
        "Environment:\n"
        "  WOOLHAVEN_DEVICE      emulate a phone, e.g. \"arm,1280x720,touch\" or "
        "\"arm,800x480,tilt\"\n"
        "                        (words: arm, arm64, x86, x86_64, WxH, touch, tilt, mouse)\n"
        "  WOOLHAVEN_DOCUMENTS   the folder holding the save file Woolhaven/dat.file (default:\n"
        "                        the documents folder, XDG_DOCUMENTS_DIR or ~/Documents)\n"
        "  WOOLHAVEN_RESSOURCES  the folder of the game's packages (default: the installed ones)\n"
        "  WOOLHAVEN_SETTINGS    a settings file read after the player's own\n"
        "\n"
        "Settings: the web addresses (makerSite, advertSite, ...) in a JSON object, in\n"
        "~/.config/woolhaven/settings.json ($XDG_CONFIG_HOME/woolhaven/settings.json).\n";
    return text;
}

std::string versionLine() {
    return std::string("woolhaven ") + WH_VERSION;
}

std::string usageLine() {
    const std::string& text = helpText();
    // Everything before the first newline is the usage, so the text has to keep it whole on its
    // first line.
    return text.substr(0, text.find('\n'));
}

}  // namespace wh
