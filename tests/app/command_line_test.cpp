/*
 * Checks the game's command line at two levels. The first tests hand argument arrays straight to
 * parseCommandLine, while the later ones start the executable named by WH_GAME through runGame and
 * compare its exit code and printed text. Most expected text comes from helpText, usageLine and
 * versionLine, so the runs show that the program prints what those functions return.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace wh {
namespace {

TEST(CommandLine, ReadsTheOptionsAndNamesWhatItDoesNotKnow) {
    struct Case {
        std::vector<const char*> args;
        bool help, fullscreen;
        std::string error;
    };
    const Case cases[] = {
        {{}, false, false, ""},
        {{"--help"}, true, false, ""},
        {{"-h"}, true, false, ""},
        {{"--fullscreen"}, false, true, ""},
        {{"-f", "--help"}, true, true, ""},
        {{"--full"}, false, false, "unknown option '--full'"},
        {{"--fullscreen", "-x"}, false, true, "unknown option '-x'"},
        {{"level_3"}, false, false, "unexpected argument 'level_3'"},
    };
    for (const Case& c : cases) {
        // Slot 0 holds the program name as in a real argv, so the row with "-f" and "--help" is
        // passed with a count of 3.
        std::vector<const char*> argv{"woolhaven"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(c.error);
        EXPECT_EQ(line.error, c.error);
        // Rows that expect an error compare the message alone; their help and fullscreen values
        // are not checked.
        if (!c.error.empty()) continue;
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.fullscreen, c.fullscreen);
    }
}

TEST(CommandLine, LegacyAsksForTheLegacyScreens) {
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{"woolhaven", "--legacy"},
          std::vector<const char*>{"woolhaven", "-f", "--legacy"}}) {
        const CommandLine line = parseCommandLine(static_cast<int>(args.size()), args.data());
        EXPECT_TRUE(line.error.empty()) << line.error;
        EXPECT_TRUE(line.legacy);
    }
    const std::vector<const char*> plain{"woolhaven"};
    EXPECT_FALSE(parseCommandLine(1, plain.data()).legacy);
    EXPECT_NE(helpText().find("--legacy"), std::string::npos);
}

struct GameRun {
    // Stays -1 when the pipe cannot be opened, a value no normal exit gives, since those range
    // from 0 to 255.
    int exitCode = -1;
    std::string out;  // stdout and stderr
};

GameRun runGame(const std::string& args) {
    GameRun run;
    // A shell splits args into words. The pipe carries standard output only, so 2>&1 is needed to
    // catch error messages too.
    const std::string command = std::string(WH_GAME) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    // A count of 0 means end of output and ends the loop. Reading everything before pclose keeps
    // the child from blocking on a full pipe.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // WEXITSTATUS has a meaning only when WIFEXITED holds.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CommandLine, HelpListsTheOptionsAndTheEnvironmentSettings) {
    const GameRun run = runGame("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, helpText());
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), usageLine());
    for (const char* word : {"--fullscreen", "--help", "--version", "F11", "Alt+Enter",
                             "WOOLHAVEN_DEVICE", "WOOLHAVEN_DOCUMENTS", "WOOLHAVEN_RESSOURCES",
                             "WOOLHAVEN_SETTINGS", "~/.config/woolhaven/settings.json"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

TEST(CommandLine, VersionPrintsTheVersionAndQuits) {
    const GameRun run = runGame("--version");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, versionLine() + "\n");
    EXPECT_EQ(run.out.rfind("woolhaven ", 0), 0u) << run.out;
    // The prefix "woolhaven " is ten characters long, so index 10 is the first character of the
    // version. The cast is there because isdigit is undefined for negative char values.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(run.out.at(10)))) << run.out;
}

TEST(CommandLine, AnUnknownOptionIsOneLineAndTheUsageThenExitTwo) {
    const GameRun run = runGame("--windowed");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "woolhaven: unknown option '--windowed'\n" + usageLine() + "\n");
}

}  // namespace
}  // namespace wh
