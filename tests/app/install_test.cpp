// cmake --install into a scratch prefix, the prefix moved elsewhere, and the installed game
// started there with SDL's dummy drivers: it finds its own packages and reaches the home screen.
// The dummy video driver saves every frame it is shown as a BMP; the test reads them as they
// come (deleting each) until one is the home screen as the headless host draws it.

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "tests/support/home_game.h"
#include "tests/support/on_path.h"
#include "tests/support/scratch_dir.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

// The share of pixels within a small distance of the expected picture's (0 for another size).
double likeness(const BitmapData& seen, const BitmapData& expected) {
    if (seen.width() != expected.width() || seen.height() != expected.height()) return 0;
    long close = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const uint32_t a = seen.getPixel32(x, y), b = expected.getPixel32(x, y);
            bool near = true;
            for (int shift : {0, 8, 16})
                near = near && std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) <= 12;
            close += near;
        }
    return static_cast<double>(close) / (double(seen.width()) * seen.height());
}

std::unique_ptr<BitmapData> loadBmp(const fs::path& file) {
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return nullptr;
    auto out = std::make_unique<BitmapData>(argb->w, argb->h, false);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argb->pixels) +
                                                            size_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) out->setPixel32(x, y, row[x] | 0xFF000000u);
    }
    SDL_FreeSurface(argb);
    return out;
}

pid_t startGame(const fs::path& game, const fs::path& folder, const fs::path& docs) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    ::setenv("WOOLHAVEN_DOCUMENTS", docs.c_str(), 1);
    ::unsetenv("WOOLHAVEN_RESSOURCES");
    ::unsetenv("WOOLHAVEN_DEVICE");
    ::execl(game.c_str(), "woolhaven", static_cast<char*>(nullptr));
    ::_exit(127);
}

TEST(Install, TheInstalledGameMovedElsewhereReachesTheHomeScreen) {
    const test::ScratchDir scratch("wh-install");
    const fs::path prefix = scratch.path / "prefix";
    const std::string install = "'" + std::string(WH_CMAKE) + "' --install '" + WH_BUILD_DIR +
                                "' --prefix '" + prefix.string() + "' >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;

    const fs::path share = prefix / "share";
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "woolhaven"));
    EXPECT_TRUE(fs::is_regular_file(share / "woolhaven" / "ressources" / "home" / "package.json"));
    EXPECT_FALSE(fs::exists(share / "woolhaven" / "ressources" / "sample"));  // test content
    std::stringstream desktopFile;
    desktopFile << std::ifstream(share / "applications" / "woolhaven.desktop").rdbuf();
    const std::string desktop = desktopFile.str();
    EXPECT_NE(desktop.find("\nExec=woolhaven\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=woolhaven\n"), std::string::npos) << desktop;
    for (const char* size : {"48x48", "128x128", "256x256"})
        EXPECT_TRUE(
            fs::is_regular_file(share / "icons" / "hicolor" / size / "apps" / "woolhaven.png"));
    EXPECT_TRUE(
        fs::is_regular_file(share / "icons" / "hicolor" / "scalable" / "apps" / "woolhaven.svg"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "lib" / "woolhaven" / "woolhaven-webkit.so"));
    const fs::path metainfo = share / "metainfo" / "org.woolhaven.Woolhaven.metainfo.xml";
    EXPECT_TRUE(fs::is_regular_file(metainfo));
    if (test::onPath("appstreamcli")) {
        const std::string validate =
            "appstreamcli validate --no-net '" + metainfo.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(validate.c_str()), 0) << validate;
    }

    // Moved: nothing may point back into the build or to the old prefix.
    const fs::path moved = scratch.path / "moved";
    fs::rename(prefix, moved);
    const fs::path frames = scratch.path / "frames";
    fs::create_directories(frames);
    // The dummy screen is 1024 x 768: the window opens at 2x, and the game draws at 2x.
    const BitmapData expected =
        test::headlessHome(test::desktopWindow({960, 640}), scratch.path / "headless-docs", 9);

    const pid_t game = startGame(moved / "bin" / "woolhaven", frames, scratch.path / "docs");
    ASSERT_GT(game, 0);
    double best = 0;
    int status = 0;
    bool exited = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (best < 0.9 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        if (::waitpid(game, &status, WNOHANG) == game) {
            exited = true;
            break;
        }
        std::vector<fs::path> shown;
        for (const auto& e : fs::directory_iterator(frames)) shown.push_back(e.path());
        std::sort(shown.begin(), shown.end());
        if (shown.size() < 2) continue;
        // The newest may still be being written; the one before it is whole. Older ones go.
        for (size_t i = 0; i + 2 < shown.size(); ++i) fs::remove(shown[i]);
        if (auto frame = loadBmp(shown[shown.size() - 2])) {
            EXPECT_EQ(frame->width(), 960);
            EXPECT_EQ(frame->height(), 640);
            best = std::max(best, likeness(*frame, expected));
        }
        fs::remove(shown[shown.size() - 2]);
    }
    if (!exited) {
        ::kill(game, SIGKILL);
        ::waitpid(game, &status, 0);
    }
    EXPECT_FALSE(exited) << "the installed game stopped by itself, status " << status;
    EXPECT_GE(best, 0.9) << "no frame looked like the home screen";
}

}  // namespace
}  // namespace wh
