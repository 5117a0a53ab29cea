// Plays one level in the real game window to its end: the game starts as a player starts it
// (its command line, its packages, the shell in the SDL window host) from a save whose newest
// level is N, goes through the intro and the home screen (its play and load buttons) into level N,
// and there the level bot steers the dog. Every press, on a button or a key, is put into SDL's
// event queue as the window's own events, so it goes the way a player's input goes.
//
//   windowbot [--device PROFILE] [--pictures DIR] [--seeds SEEDS] LEVEL
//
// PROFILE is a device profile (docs/device-profiles.md), by default WOOLHAVEN_DEVICE or else
// "arm,1280x720": a 1280 x 720 phone, the level at factor 2.25, steered with keys. With DIR, the
// window is written there as level_N_start.png when the bot takes over and level_N_end.png when
// the attempt has ended. SEEDS (by default WOOLHAVEN_BOT_SEEDS; "7", "1-20" or a comma list of
// both) plays the level once per seed, the game started afresh each time with its random source
// seeded by it, and ends with the bot's line of the level ("levelbot level=N ..."); without
// seeds the game's random source is seeded by the system and the level is played once. The
// window's clock is real time, so a seed repeats a game only roughly. The save lives in a
// scratch documents folder, removed at the end; the player's own save is never touched. Prints
// each result; exits 0 when every game was won, 1 on a loss or when the game did not get there,
// 2 for a command line it does not understand.

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_screens.h"
#include "app/game_shell.h"
#include "app/shell_driver.h"
#include "app/start_up.h"
#include "runtime/host/application.h"
#include "runtime/host/sdl_host.h"
#include "runtime/render/png.h"
#include "screens/home/home_screen.h"
#include "shell/save_file.h"
#include "tools/levelbot/bot_seeds.h"
#include "tools/levelbot/level_bot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFps = 32;

struct Options {
    int level = 0;
    std::string device;
    fs::path pictures;
    std::vector<unsigned> seeds;  // empty: one game, seeded by the system
};

std::optional<Options> parse(int argc, char** argv) {
    Options o;
    const char* env = std::getenv("WOOLHAVEN_DEVICE");
    o.device = env && *env ? env : "arm,1280x720";
    std::string error;
    const auto fromEnvironment = wh::levelbot::seedsFromEnvironment({}, error);
    if (!fromEnvironment) {
        std::fprintf(stderr, "windowbot: %s\n", error.c_str());
        return std::nullopt;
    }
    o.seeds = *fromEnvironment;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--device" && i + 1 < argc) {
            o.device = argv[++i];
        } else if (a == "--pictures" && i + 1 < argc) {
            o.pictures = argv[++i];
        } else if (a == "--seeds" && i + 1 < argc) {
            const auto seeds = wh::levelbot::parseSeeds(argv[++i]);
            if (!seeds) return std::nullopt;
            o.seeds = *seeds;
        } else if (o.level == 0 && !a.empty() && a.find_first_not_of("0123456789") == a.npos &&
                   a.size() <= 2) {
            o.level = std::stoi(a);
        } else {
            return std::nullopt;
        }
    }
    if (o.level < 1 || o.level > wh::kLevelCount) return std::nullopt;
    return o;
}

// SDL's key for a key code the level screen steers with.
SDL_Keycode sdlKey(int code) {
    switch (code) {
        case wh::keys::Left:
            return SDLK_LEFT;
        case wh::keys::Up:
            return SDLK_UP;
        case wh::keys::Right:
            return SDLK_RIGHT;
        case wh::keys::Down:
            return SDLK_DOWN;
        default:
            return SDLK_SPACE;
    }
}

// The shell as the game runs it; after each of its frames the bot looks at the screen and
// queues its presses for the next one.
class WindowBot : public wh::ShellDriver {
  public:
    WindowBot(wh::Shell& shell, wh::SdlHost& host, const Options& options)
        : ShellDriver(shell), host_(host), options_(options) {}

    std::optional<wh::levelbot::BotResult> result;
    std::string failure;

  private:
    enum class Stage { Home, LevelPage, Level, Play };

    void step() override {
        ++frames_;
        switch (stage_) {
            case Stage::Home:
                return onHome();
            case Stage::LevelPage:
                return onLevelPage();
            case Stage::Level:
                return onLevel();
            case Stage::Play:
                return onPlay();
        }
    }
    // The home screen at rest: its play button, which takes the camera to the level page.
    void onHome() {
        if (frames_ > kFps * 60) return stop("the home screen never came to rest");
        auto* home = dynamic_cast<wh::HomeScreen*>(shell_.screen());
        const bool resting =
            settled(home) && !home->view()._isMoving && !home->view().BTN_rec.has_value();
        quiet_ = resting ? quiet_ + 1 : 0;
        if (quiet_ < kQuiet) return;
        click(*home->view().BTN_play);
        stage_ = Stage::LevelPage;
        since_ = frames_;
        quiet_ = 0;
    }
    // The level page at rest, showing the newest level: its load button.
    void onLevelPage() {
        if (frames_ > since_ + kFps * 10) return stop("the level page never came to rest");
        auto* home = dynamic_cast<wh::HomeScreen*>(shell_.screen());
        if (!home) return stop("the home screen went away");
        const wh::HomeView v = home->view();
        moved_ = moved_ || v._isMoving;
        const bool resting = moved_ && settled(home) && !v._isMoving;
        quiet_ = resting ? quiet_ + 1 : 0;
        if (quiet_ < kQuiet) return;
        if (v.loadlevel != options_.level)
            return stop("the level page shows level " + std::to_string(v.loadlevel));
        click(*v.BTN_load);
        stage_ = Stage::Level;
        since_ = frames_;
    }
    // Level N faded in and playing: the bot takes over.
    void onLevel() {
        if (frames_ > since_ + kFps * 20) return stop("level " + level() + " never came");
        auto* screen = dynamic_cast<wh::LevelScreen*>(shell_.screen());
        if (!settled(screen)) return;
        if (screen->req != level()) return stop("level " + screen->req + " came instead");
        bot_ = std::make_unique<wh::levelbot::LevelBot>(
            *screen, [] {}, [this](int code, bool down) { pushKey(code, down); });
        picture("start");
        const int clock = screen->mydat->levelRecord(options_.level)->clock;
        limit_ = frames_ + clock * kFps / 100 + kFps * 10;
        stage_ = Stage::Play;
        bot_->decide();
    }
    void onPlay() {
        bot_->observe();
        if (bot_->over() || frames_ > limit_) {
            result = bot_->finish();
            picture("end");
            runtime_->lifecycle.exit();
            return;
        }
        bot_->decide();
    }

    template <class Screen>
    bool settled(Screen* screen) const {
        return screen && screen->APPSTATE == wh::AppState::GAME_PLAY && !shell_.fading();
    }
    std::string level() const { return std::to_string(options_.level); }
    void stop(const std::string& why) {
        failure = why;
        runtime_->lifecycle.exit();
    }

    // A left-button press and release where the window shows the object.
    void click(const wh::DisplayObject& object) {
        const wh::Point p = object.localToGlobal({0, 0});
        const wh::Rect w = host_.windowView().geometry().stageToWindow({p.x, p.y, 0, 0});
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.button.type = type;
            e.button.windowID = SDL_GetWindowID(host_.window());
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(w.x);
            e.button.y = static_cast<Sint32>(w.y);
            SDL_PushEvent(&e);
        }
    }
    void pushKey(int code, bool down) {
        SDL_Event e{};
        e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(host_.window());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sdlKey(code);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    }
    void picture(const std::string& when) {
        if (options_.pictures.empty()) return;
        host_.present();
        wh::BitmapData pixels(host_.windowSize().width, host_.windowSize().height, false);
        std::string error;
        const fs::path file = options_.pictures / ("level_" + level() + "_" + when + ".png");
        if (!host_.readWindow(pixels, error) || !wh::writePng(pixels, file, error))
            std::fprintf(stderr, "windowbot: %s: %s\n", file.c_str(), error.c_str());
    }

    wh::SdlHost& host_;
    const Options& options_;
    Stage stage_ = Stage::Home;
    static constexpr int kQuiet = 8;  // frames a screen stays at rest before a press
    int frames_ = 0, since_ = 0, limit_ = 0, quiet_ = 0;
    bool moved_ = false;
    std::unique_ptr<wh::levelbot::LevelBot> bot_;
};

// A documents folder of its own for the run, removed when it goes.
struct ScratchDocuments {
    ScratchDocuments() {
        path = fs::temp_directory_path() / ("wh-windowbot-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDocuments() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

int fail(const std::string& why) {
    std::fprintf(stderr, "windowbot: %s\n", why.c_str());
    return 1;
}

// One game from the start to the end of level N; the result of its level, or nothing (with the
// reason printed) when the game did not get there.
std::optional<wh::levelbot::BotResult> play(const Options& options, std::optional<unsigned> seed) {
    const ScratchDocuments docs;
    ::setenv("WOOLHAVEN_DOCUMENTS", docs.path.c_str(), 1);
    ::setenv("WOOLHAVEN_DEVICE", options.device.c_str(), 1);
    if (!options.pictures.empty()) fs::create_directories(options.pictures);

    // The game's own start: no options, its packages and its icon.
    wh::SdlHostOptions hostOptions;
    fs::path ressources;
    const char* const noArguments[] = {"woolhaven"};
    if (wh::prepareStart(1, noArguments, hostOptions, ressources)) {
        fail("the game's own start stopped");
        return std::nullopt;
    }
    hostOptions.randomSeed = seed;
    std::string error;
    auto host = wh::SdlHost::create(error, hostOptions);
    if (!host) {
        fail("cannot start: " + error);
        return std::nullopt;
    }
    wh::Runtime& runtime = host->runtime();

    // A player whose newest level is N, steering with keys.
    wh::SaveRecord record = wh::buildDefaultRecord(host->facts());
    record.avail = options.level;
    record.control = wh::ControlMode::keys;
    wh::SaveFile(docs.path).write(record, runtime.trace);

    const wh::GameParts parts(runtime, ressources);
    auto game = wh::GameShell::create(parts.setup, runtime.audio, error);
    if (!game) {
        fail(error);
        return std::nullopt;
    }
    WindowBot bot(game->shell(), *host, options);
    host->run(bot);
    if (!bot.result) {
        fail(bot.failure.empty() ? "the window closed" : bot.failure);
        return std::nullopt;
    }

    const wh::levelbot::BotResult& r = *bot.result;
    const int clock = record.levelRecord(options.level)->clock;
    const std::string seeded = seed ? ", seed " + std::to_string(*seed) : "";
    std::printf("level %d%s: %s, time used %.2f s of %.2f s, hits %d, frames %d, window %dx%d\n",
                options.level, seeded.c_str(), r.won ? "won" : "lost", r.timeUsed / 100.0,
                clock / 100.0, r.hits, r.frames, host->windowSize().width,
                host->windowSize().height);
    return r;
}

int run(const Options& options) {
    if (options.seeds.empty()) {
        const auto r = play(options, std::nullopt);
        return r && r->won ? 0 : 1;
    }
    // The bot's line of the level, as its test prints it (tools/levels/difficulty_curve.py).
    std::vector<std::pair<unsigned, wh::levelbot::BotResult>> games;
    int wins = 0;
    for (unsigned seed : options.seeds) {
        const auto r = play(options, seed);
        if (!r) return 1;
        games.emplace_back(seed, *r);
        wins += r->won;
    }
    const int clock = wh::kDefaultClocks[static_cast<size_t>(options.level - 1)];
    std::printf("%s\n", wh::levelbot::levelLine(options.level, clock, games).c_str());
    return wins == static_cast<int>(options.seeds.size()) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: windowbot [--device PROFILE] [--pictures DIR] [--seeds SEEDS] LEVEL "
                     "(1-%d)\n  SEEDS: N, A-B or a comma list of them (default: %s)\n",
                     wh::kLevelCount, wh::levelbot::kSeedsVariable);
        return 2;
    }
    return run(*options);
}
