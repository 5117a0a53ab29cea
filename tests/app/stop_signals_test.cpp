// SIGTERM and SIGINT end the real game at every moment, also during a start-up that used to
// hang (a save file and a user-dirs.dirs linked to /dev/zero): games are started with the signal
// coming at moments from the very start to the running loop, and each must end within a few
// seconds, by the signal itself during start-up or through its ordinary exit once its loop
// runs. The save folder is left whole either way.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "game/save_record.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// Starts the game with the signal dispositions a terminal gives it (not those of the test).
pid_t startGame(const fs::path& home) {
    const std::string docs = (home / "Documents").string();
    const std::string ressources = (fs::path(WH_SOURCE_DIR) / "ressources").string();
    return test::startChild([&] {
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGINT, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("WOOLHAVEN_DOCUMENTS");
        ::unsetenv("XDG_DOCUMENTS_DIR");
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("WOOLHAVEN_RESSOURCES", ressources.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        ::execl(WH_GAME_BINARY, WH_GAME_BINARY, static_cast<char*>(nullptr));
        return 127;
    });
}

TEST(GameUnderSignals, EndsAtEveryMomentAndLeavesTheSaveFolderWhole) {
    test::ScratchDir scratch("wh-game-signals");
    struct Run {
        int signal;
        int delayMs;  // after the start; kInLoop: once the game's loop runs
        fs::path home;
        pid_t pid = -1;
        test::ChildEnd end;
    };
    constexpr int kInLoop = -1;
    std::vector<Run> runs;
    for (int sig : {SIGTERM, SIGINT})
        for (int delay : {0, 10, 25, 40, 70, 150, kInLoop})
            runs.push_back(
                {sig, delay, scratch.path / ("home-" + std::to_string(runs.size())), -1, {}});
    for (Run& run : runs) {
        fs::create_directories(run.home / "Documents" / "Woolhaven");
        fs::create_directories(run.home / ".config");
        fs::create_symlink("/dev/zero", run.home / "Documents" / "Woolhaven" / "dat.file");
        fs::create_symlink("/dev/zero", run.home / ".config" / "user-dirs.dirs");
    }
    // All at once, each with its own folder, so the whole table takes a few seconds.
    const auto started = std::chrono::steady_clock::now();
    for (Run& run : runs) run.pid = startGame(run.home);
    std::vector<Run*> pending;
    for (Run& run : runs) pending.push_back(&run);
    std::sort(pending.begin(), pending.end(), [](const Run* a, const Run* b) {
        return static_cast<unsigned>(a->delayMs) < static_cast<unsigned>(b->delayMs);
    });
    for (Run* run : pending) {
        if (run->delayMs == kInLoop) {
            // The start-up has written the new save file just before the loop starts; give the
            // loop a moment to run.
            const fs::path file = run->home / "Documents" / "Woolhaven" / "dat.file";
            for (int i = 0; i < 500 && !fs::is_regular_file(file); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        } else {
            std::this_thread::sleep_until(started + std::chrono::milliseconds(run->delayMs));
        }
        ::kill(run->pid, run->signal);
    }
    for (Run& run : runs) run.end = test::waitForChild(run.pid, std::chrono::seconds(8));

    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                     (run.delayMs == kInLoop ? std::string(" in the loop")
                                             : " after " + std::to_string(run.delayMs) + " ms"));
        EXPECT_TRUE(run.end.finished) << "the game ignored the signal";
        EXPECT_TRUE(run.end.signal == run.signal || (run.end.signal == 0 && run.end.exitCode == 0))
            << "signal " << run.end.signal << ", exit " << run.end.exitCode;
        // The save file is absent or a whole record; the link to /dev/zero never stays in use.
        const fs::path file = run.home / "Documents" / "Woolhaven" / "dat.file";
        if (fs::is_symlink(file)) continue;  // the signal came before the save was read
        if (!fs::exists(file)) continue;
        std::string fault;
        const auto json = nlohmann::ordered_json::parse(test::readFile(file), nullptr, false);
        EXPECT_TRUE(!json.is_discarded() && fromJson(json, fault)) << fault;
    }
    // A signal to the running loop ends the game through its ordinary exit.
    for (const Run& run : runs) {
        if (run.delayMs == kInLoop) {
            EXPECT_EQ(run.end.exitCode, 0) << run.end.signal;
        }
    }
    int atOnce = 0;
    for (const Run& run : runs) atOnce += run.end.signal != 0;
    std::cout << "[ figures  ] " << runs.size() << " signals: " << atOnce
              << " ended the start-up at once, " << runs.size() - atOnce
              << " ended the running loop\n";
}

}  // namespace
}  // namespace wh
