// screenshot: pictures of the game as a player sees it, for looking at the content. Runs the whole
// game without a window (the headless host, the real packages) on a device of each size asked
// for, taps through the home pages and plays level 1, and writes what the device screen shows:
//
//   home_<page>_<W>x<H>.png   the home, level, social and info pages once the camera has stopped
//   level1_map_<W>.png        level 1's map bitmap
//   level1_play_<W>.png       level 1 once it has faded in
//   level1_score_<W>.png      the score panel after the last sheep is penned
//   level1_pause_<W>.png      the end panel after the count-up
//
// Usage: screenshot <folder> [<W>x<H> ...]   (default sizes 480x320 1280x720 427x320 704x320)
//
// With --levels, the first screen of every level that has a package instead, as a player whose
// newest level it is sees it on entering it from the level page:
//
//   level_<N>_<W>x<H>.png     level N once it has faded in
//
// Usage: screenshot --levels <folder> [<W>x<H> ...]   (default size 1280x720)
// The packages come from WOOLHAVEN_RESSOURCES, else from the source tree.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/game_classes.h"
#include "app/game_shell.h"
#include "game/save_record.h"
#include "game/screen_registry.h"
#include "runtime/content/class_registry.h"
#include "runtime/host/headless_host.h"
#include "runtime/input/input.h"
#include "runtime/render/png.h"
#include "screens/home/home_screen.h"
#include "screens/home/register_home.h"
#include "screens/level/level_registration.h"
#include "screens/level/level_screen.h"
#include "shell/intro_screen.h"
#include "shell/save_file.h"

namespace {

namespace fs = std::filesystem;

fs::path ressourcesRoot() {
    if (const char* env = std::getenv("WOOLHAVEN_RESSOURCES"); env && *env) return env;
    return fs::path(WH_SOURCE_DIR) / "ressources";
}

// One run of the game on one device size.
class Walk {
  public:
    Walk(int width, int height, fs::path folder)
        : host_(device(width, height)),
          folder_(std::move(folder)),
          size_(std::to_string(width) + "x" + std::to_string(height)),
          tag_(std::to_string(width)) {}

    // Returns an empty text when every picture was written, else what went wrong.
    std::string run() {
        if (std::string error = startGame(); !error.empty()) return error;
        wh::HomeScreen* home = runToHome();
        if (!home) return "the home screen never came";
        const wh::HomeView v = home->view();
        const std::vector<std::pair<const char*, const wh::Actor*>> pages = {
            {"home", nullptr},       {"level", v.BTN_play},   {"social", v.BTN_book},
            {nullptr, v.BTN_return}, {nullptr, v.BTN_back_1}, {"info", v.BTN_info},
            {nullptr, v.BTN_back_3}, {nullptr, v.BTN_play}};
        for (const auto& [page, button] : pages) {
            if (button) tap(*button);
            if (runToHome() != home) return "the home screen went away";
            if (page) shoot("home_" + std::string(page) + "_" + size_ + ".png");
        }

        // Level 1 (the newest unlocked level of a new player) from the level page.
        tap(*v.BTN_load);
        wh::LevelScreen* level = runToLevel();
        if (!level) return "level 1 never came";
        std::string error;
        if (!wh::writePng(*level->view().stage->map_bmd, folder_ / ("level1_map_" + tag_ + ".png"),
                          error)) {
            return error;
        }
        ++pictures;
        shoot("level1_play_" + tag_ + ".png");
        // The dog carries each sheep into the pen (it jumps there), as fast as it can.
        const std::vector<wh::Actor*> flock = level->view().scene->reg_sheep;  // penning removes
        for (wh::Actor* sheep : flock) {
            wh::Actor& hero = *level->hero();
            hero.x = sheep->x;
            hero.y = sheep->y;
            key(wh::keys::Space);
            host_.step();
            const wh::Rect pen = level->goal()->getBounds(level);
            hero.x = pen.x + 40;
            hero.y = pen.y + 40;
            host_.step();
            key(wh::keys::Space);
        }
        host_.runFrames(8);
        shoot("level1_score_" + tag_ + ".png");
        host_.runFrames(60);
        shoot("level1_pause_" + tag_ + ".png");
        return failure_;
    }

    // From a save whose newest level is `level`, through the level page into that level;
    // returns an empty text when its picture was written, else what went wrong.
    std::string shootLevel(int level) {
        wh::SaveRecord record = wh::buildDefaultRecord(host_.runtime().device);
        record.avail = level;
        if (!wh::SaveFile(host_.lifecycle().documentsFolder()).write(record, host_.trace()))
            return "the save file could not be written";
        if (std::string error = startGame(); !error.empty()) return error;
        wh::HomeScreen* home = runToHome();
        if (!home) return "the home screen never came";
        tap(*home->view().BTN_play);
        if (runToHome() != home) return "the home screen went away";
        if (home->view().loadlevel != level)
            return "the level page shows level " + std::to_string(home->view().loadlevel);
        tap(*home->view().BTN_load);
        wh::LevelScreen* screen = runToLevel();
        if (!screen || screen->req != std::to_string(level)) return "the level never came";
        shoot("level_" + std::to_string(level) + "_" + size_ + ".png");
        return failure_;
    }

    int pictures = 0;

  private:
    // The game's classes and screens, the shell started and active.
    std::string startGame() {
        wh::registerGameClasses(classes_);
        wh::registerIntroScreen(screens_);
        wh::registerHomeScreen(screens_, &host_.runtime().random);
        wh::registerLevelScreen(screens_, host_.runtime());
        wh::ShellSetup setup;
        setup.ressourcesRoot = ressourcesRoot();
        setup.classes = &classes_;
        setup.screens = &screens_;
        std::string error;
        game_ = wh::GameShell::create(setup, host_.runtime().audio, error);
        if (!game_) return error;
        host_.start(game_->shell());
        host_.activate();
        return {};
    }
    static wh::DeviceFacts device(int width, int height) {
        wh::DeviceFacts facts;
        facts.screenWidth = width;
        facts.screenHeight = height;
        facts.cpuArchitecture = "ARM64";  // so the device size is taken as given
        return facts;
    }
    bool settled() const { return game_->shell().ready() && !game_->shell().fading(); }
    // Frames until the home screen is live and its camera has stopped.
    wh::HomeScreen* runToHome() {
        for (int i = 0; i < 600; ++i) {
            auto* home = dynamic_cast<wh::HomeScreen*>(game_->shell().screen());
            if (home && home->APPSTATE == wh::AppState::GAME_PLAY && !home->view()._isMoving &&
                settled())
                return home;
            host_.step();
        }
        return nullptr;
    }
    wh::LevelScreen* runToLevel() {
        for (int i = 0; i < 600; ++i) {
            auto* level = dynamic_cast<wh::LevelScreen*>(game_->shell().screen());
            if (level && level->APPSTATE == wh::AppState::GAME_PLAY && settled()) return level;
            host_.step();
        }
        return nullptr;
    }
    // A tap where the button shows, then frames until its press animation has run.
    void tap(const wh::Actor& button) {
        const wh::Point p = button.localToGlobal({0, 0});
        host_.mouse(wh::MouseKind::Down, p.x, p.y);
        host_.mouse(wh::MouseKind::Up, p.x, p.y);
        for (int i = 0; i < 40 && button.playhead != 0; ++i) host_.step();
    }
    void key(int code) {
        host_.keyDown(code);
        host_.keyUp(code);
    }
    void shoot(const std::string& name) {
        std::string error;
        if (host_.screenshot(folder_ / name, error)) {
            ++pictures;
        } else if (failure_.empty()) {
            failure_ = name + ": " + error;
        }
    }

    wh::HeadlessHost host_;  // its save file goes to a temporary folder of its own
    wh::ClassRegistry classes_;
    wh::ScreenRegistry screens_;
    std::unique_ptr<wh::GameShell> game_;
    fs::path folder_;
    std::string size_;
    std::string tag_;
    std::string failure_;
};

bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t used = 0;
        width = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        height = std::stoi(text.substr(x + 1), &used);
        if (used != text.size() - x - 1) return false;
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

// The first screen of every level with a package, at each size.
int shootLevels(const fs::path& folder, const std::vector<std::pair<int, int>>& sizes) {
    int written = 0;
    int failed = 0;
    for (const auto& [w, h] : sizes) {
        for (int n = 1; n <= wh::kLevelCount; ++n) {
            if (!fs::exists(ressourcesRoot() / ("level_" + std::to_string(n)) / "package.json"))
                continue;
            Walk walk(w, h, folder);
            std::string error;
            try {
                error = walk.shootLevel(n);
            } catch (const std::exception& e) {
                error = e.what();
            }
            written += walk.pictures;
            if (!error.empty()) {
                std::fprintf(stderr, "screenshot: level %d at %dx%d: %s\n", n, w, h, error.c_str());
                ++failed;
            }
        }
    }
    std::printf("screenshot: wrote %d picture(s) to %s\n", written, folder.c_str());
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool levels = argc > 1 && std::string(argv[1]) == "--levels";
    const int first = levels ? 2 : 1;
    if (argc <= first) {
        std::fprintf(stderr, "usage: screenshot [--levels] <folder> [<W>x<H> ...]\n");
        return 2;
    }
    const fs::path folder = argv[first];
    std::vector<std::pair<int, int>> sizes;
    for (int i = first + 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (!parseSize(argv[i], w, h)) {
            std::fprintf(stderr, "screenshot: \"%s\" is not a size like 480x320\n", argv[i]);
            return 2;
        }
        sizes.emplace_back(w, h);
    }
    if (sizes.empty() && levels) sizes = {{1280, 720}};
    if (sizes.empty()) sizes = {{480, 320}, {1280, 720}, {427, 320}, {704, 320}};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "screenshot: cannot make %s: %s\n", folder.c_str(),
                     ec.message().c_str());
        return 1;
    }
    if (levels) return shootLevels(folder, sizes);
    int written = 0;
    int failed = 0;
    for (const auto& [w, h] : sizes) {
        Walk walk(w, h, folder);
        std::string error;
        try {
            error = walk.run();
        } catch (const std::exception& e) {
            error = e.what();
        }
        written += walk.pictures;
        if (!error.empty()) {
            std::fprintf(stderr, "screenshot: %dx%d: %s\n", w, h, error.c_str());
            ++failed;
        }
    }
    std::printf("screenshot: wrote %d picture(s) to %s\n", written, folder.c_str());
    return failed ? 1 : 0;
}
