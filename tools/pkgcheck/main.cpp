// pkgcheck [--root DIR] [--allow-unknown-classes] [package...]
// Loads each package (every package under the root when none is named) and checks its content.

#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/pkgcheck/checker.h"

namespace {

// The stream is the caller's choice: standard output when help was asked for, standard error after
// a wrong option.
void usage(std::ostream& out) {
    out << "usage: pkgcheck [--root DIR] [--allow-unknown-classes] [package...]\n"
           "  --root DIR               the ressources folder (default: $WOOLHAVEN_RESSOURCES,\n"
           "                           else the project's ressources/)\n"
           "  --allow-unknown-classes  class names the game does not know are warnings\n"
           "  package...               package names (default: every folder with a package.json)\n";
}

}  // namespace

// Returns 2 for a faulty command line and 0 after help; otherwise the exit code is whatever run
// returns.
int main(int argc, char** argv) {
    wh::pkgcheck::Options options;
    const char* fromEnvironment = std::getenv("WOOLHAVEN_RESSOURCES");
    // An empty variable counts as unset. The fallback is built from WH_SOURCE_DIR, fixed when the
    // tool is compiled.
    options.root = fromEnvironment && *fromEnvironment
                       ? std::filesystem::path(fromEnvironment)
                       : std::filesystem::path(WH_SOURCE_DIR) / "ressources";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--root") {
            // Checked before the index moves on, so argv is not read past its last argument.
            if (i + 1 >= argc) {
                std::cerr << "pkgcheck: --root needs a folder\n";
                return 2;
            }
            // Replaces the environment's or default root, and a repeated --root replaces the
            // earlier one. The next argument is taken as it stands, even if it starts with a dash.
            options.root = argv[++i];
        } else if (arg == "--allow-unknown-classes") {
            options.allowUnknownClasses = true;
        } else if (arg == "-h" || arg == "--help") {
            usage(std::cout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "pkgcheck: unknown option " << arg << "\n";
            usage(std::cerr);
            return 2;
        } else {
            options.packages.push_back(arg);
        }
    }
    wh::ClassRegistry registry;
    // The registry has to be filled before run, which receives it to check the packages' class
    // names.
    wh::pkgcheck::registerCheckedClasses(registry);
    return wh::pkgcheck::run(options, registry, std::cout);
}
