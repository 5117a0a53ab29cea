#pragma once
// Runs a shell command and keeps what it printed; runs a test program under a virtual X server
// (xvfb-run) and checks that all its tests passed.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace wh::test {

struct CommandRun {
    int status = -1;  // as pclose gives it; 0 for success
    std::string output;
};

// `command` with its standard error joined to its output.
inline CommandRun runCommand(const std::string& command) {
    CommandRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

// Runs the test program `program` under xvfb-run (with SDL's dummy sound) and expects it to
// pass `tests` tests, none skipped. The caller checks first that xvfb-run is installed.
inline void expectPassesUnderXvfb(const std::string& program, int tests) {
    const CommandRun run = runCommand(
        "xvfb-run -a -s '-screen 0 1024x768x24' env SDL_AUDIODRIVER=dummy '" + program + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string passed =
        "[  PASSED  ] " + std::to_string(tests) + (tests == 1 ? " test." : " tests.");
    EXPECT_NE(run.output.find(passed), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SKIPPED"), std::string::npos) << run.output;
}

}  // namespace wh::test
