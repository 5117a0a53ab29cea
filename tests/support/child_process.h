#pragma once
// Runs a piece of a test in a child process under a time limit that the test enforces, not the
// code under test: a child that has not finished in time is killed and reported as hung. Used
// for cases that used to hang (a read from a device that never ends) and for cases that must
// end a process (signals, kills).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace wh::test {

struct ChildEnd {
    bool finished = false;  // false: still running at the time limit, and killed
    int exitCode = -1;      // when it exited
    int signal = 0;         // when a signal ended it
};

// Waits for the child `pid` until `limit` has passed; kills it then.
inline ChildEnd waitForChild(pid_t pid, std::chrono::milliseconds limit) {
    ChildEnd end;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return end;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    end.finished = true;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

// Runs `body` in a child process; its return value is the child's exit code. The child never
// returns into the test framework.
inline pid_t startChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    return pid;
}

inline ChildEnd runInChild(const std::function<int()>& body,
                           std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const pid_t pid = startChild(body);
    if (pid < 0) return {};
    return waitForChild(pid, limit);
}

}  // namespace wh::test
