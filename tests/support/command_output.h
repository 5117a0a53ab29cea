#pragma once
// Runs a shell command (a test program under xvfb-run, say) and keeps what it printed.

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

}  // namespace wh::test
