// The package checker and the game, judged on the same broken packages, agree: every package
// the game refuses or finds lacking (at start-up, or when it loads the first level) the checker
// rejects, and the real packages pass both. Each case is a copy of the real ressources folder
// with one fault put in; the game runs in the headless host from its start to a live first
// level.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "actors/game_classes.h"
#include "app/game_screens.h"
#include "app/game_shell.h"
#include "runtime/audio/sdl_audio.h"
#include "runtime/device/trace.h"
#include "runtime/host/headless_host.h"
#include "screens/home/home_screen.h"
#include "screens/level/level_screen.h"
#include "shell/screen_loader.h"
#include "tests/support/blank_png.h"
#include "tests/support/broken_sounds.h"
#include "tests/support/file_text.h"
#include "tests/support/long_sounds.h"
#include "tests/support/scratch_dir.h"
#include "tools/pkgcheck/checker.h"

namespace wh {
namespace {

namespace fs = std::filesystem;

const fs::path kRessources = fs::path(WH_SOURCE_DIR) / "ressources";

test::BrokenSound broken(const char* what) {
    const fs::path data = fs::path(WH_SOURCE_DIR) / "tests" / "runtime" / "audio" / "data";
    for (auto& s :
         test::brokenSounds(test::readFile(data / "tone.wav"), test::readFile(data / "tone.ogg")))
        if (std::string(s.what) == what) return s;
    ADD_FAILURE() << "no broken sound " << what;
    return {};
}

void editManifest(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j = nlohmann::json::parse(test::readFile(file));
    edit(j);
    test::writeFile(file, j.dump(2));
}

// Replaces the first `what` in the file by `with`.
void replaceFirst(const fs::path& file, const std::string& what, const std::string& with) {
    std::string text = test::readFile(file);
    const size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
    test::writeFile(file, text);
}

// Removes the stage instance named `name` from an SVG stage.
void removeInstance(const fs::path& stage, const std::string& name) {
    const std::string text = test::readFile(stage);
    const std::string cut =
        std::regex_replace(text, std::regex("<use[^>]*data-name=\"" + name + "\"[^>]*/>"), "");
    ASSERT_NE(cut, text) << name;
    test::writeFile(stage, cut);
}

struct Breakage {
    const char* what;
    std::function<void(const fs::path& root)> apply;
    std::vector<const char*> named = {};  // what the checker and the game must both name
};

std::ostream& operator<<(std::ostream& out, const Breakage& b) {
    return out << b.what;
}

const std::vector<Breakage>& breakages() {
    static const std::vector<Breakage> all = {
        {"nothing", [](const fs::path&) {}},
        {"no shell package", [](const fs::path& r) { fs::remove_all(r / "shell"); }},
        {"no intro package", [](const fs::path& r) { fs::remove_all(r / "intro"); }},
        {"no home package", [](const fs::path& r) { fs::remove_all(r / "home"); }},
        {"no first level", [](const fs::path& r) { fs::remove_all(r / "level_1"); }},
        {"a level naming no screen",
         [](const fs::path& r) {
             editManifest(r / "level_1" / "package.json", [](auto& j) { j.erase("screen"); });
         }},
        {"a shared WAV with a good header and a damaged body",
         [](const fs::path& r) {
             test::writeFile(r / "common" / "sounds" / "Blip.wav",
                             broken("a WAV whose chunks are junk").bytes);
         }},
        {"a music OGG with a good header and a damaged body",
         [](const fs::path& r) {
             test::writeFile(r / "shell" / "music.ogg",
                             broken("an OGG damaged in the middle").bytes);
             editManifest(r / "shell" / "package.json",
                          [](auto& j) { j["sounds"]["Music"] = "music.ogg"; });
         }},
        // The objects the home screen finds by name; each must be named by both.
        {"a home stage without its speaker, barrier, map and home marker",
         [](const fs::path& r) {
             for (const char* name : {"speaker", "barrier", "map_map", "marker_home"})
                 removeInstance(r / "home" / "stage.svg", name);
         },
         {"speaker", "barrier", "map_map", "marker_home"}},
        // Files no reader may trust, and content past the game's bounds.
        {"an image the home art shows that is a pipe",
         [](const fs::path& r) {
             replaceFirst(r / "home" / "art.svg", "<defs>",
                          R"(<defs><symbol id="Piped"><image href="fifo.png"/></symbol>)");
             ::mkfifo((r / "home" / "fifo.png").c_str(), 0600);
         },
         {"fifo.png"}},
        {"a first level whose map and barrier are 10 000 000 units wide",
         [](const fs::path& r) {
             const std::string huge = R"(<rect width="10000000" height="6400000" fill="#7c5"/>)";
             replaceFirst(r / "level_1" / "cast.svg",
                          R"(<symbol id="Map_level_1" overflow="visible">)",
                          R"(<symbol id="Map_level_1" overflow="visible">)" + huge);
             replaceFirst(r / "level_1" / "cast.svg",
                          R"(<symbol id="Barrier_level_1" overflow="visible">)",
                          R"(<symbol id="Barrier_level_1" overflow="visible">)" + huge);
         },
         {"the map (10000000 x 6400000) is too large to draw"}},
        {"a first level of 10 000 sheep",
         [](const fs::path& r) {
             std::string flock;
             for (int i = 0; i < 10000; ++i)
                 flock += R"(<use href="#Sheep_" x=")" + std::to_string(i % 900) + R"(" y="0"/>)";
             replaceFirst(r / "level_1" / "stage.svg", R"(<use href="#Sheep_")",
                          flock + R"(<use href="#Sheep_")");
         },
         {"more than 100000 objects, the most one screen or symbol may be made of"}},
        {"a music OGG that plays 3:01",
         [](const fs::path& r) {
             const fs::path data = fs::path(WH_SOURCE_DIR) / "tests" / "runtime" / "audio" / "data";
             test::writeFile(r / "shell" / "music.ogg",
                             test::chainedOgg(test::readFile(data / "tone.ogg"), 181));
             editManifest(r / "shell" / "package.json",
                          [](auto& j) { j["sounds"]["Music"] = "music.ogg"; });
         },
         {"music.ogg: sound is too long: it plays 3:01"}},
        {"four 16384 x 16384 PNGs in the home package",
         [](const fs::path& r) {
             const std::string png = test::blankPng(16384, 16384);
             editManifest(r / "home" / "package.json", [&](auto& j) {
                 for (const char* n : {"A", "B", "C", "D"}) {
                     j["bitmaps"][n] = std::string(n) + ".png";
                     test::writeFile(r / "home" / (std::string(n) + ".png"), png);
                 }
             });
         }},
    };
    return all;
}

// What the game makes of the folder, from its start to a first level in play: nothing to say,
// or the lines it traced and why it stopped. Its sounds load into the game's own mixer output
// (SDL's dummy driver under the tests).
std::string gameComplaints(const fs::path& root, const fs::path& docs) {
    HeadlessHost host({}, docs);
    CapturingTrace mixerTrace;  // "sound off" when there is no audio device at all
    SdlAudio mixer(mixerTrace);
    const GameParts parts(host.runtime(), root);
    std::string error;
    std::unique_ptr<GameShell> game = GameShell::create(parts.setup, mixer, error);
    if (!game) return "cannot start: " + error;
    Shell& shell = game->shell();
    host.start(shell);
    host.activate();
    auto runUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !host.exitRequested(); ++i) {
            if (done()) return true;
            host.step();
        }
        return false;
    };
    // The home screen and then the first level, each as soon as the shell has taken it over:
    // what a screen lacks it says when it is made.
    std::string said;
    auto home = [&] { return dynamic_cast<HomeScreen*>(shell.screen()); };
    if (runUntil([&] { return home() != nullptr; })) {
        home()->game = levelPath(1);
        home()->APPSTATE = AppState::HOME_LOAD;
        // Played: its map drawn and its set-up done.
        if (!runUntil([&] {
                auto* level = dynamic_cast<LevelScreen*>(shell.screen());
                return level && level->APPSTATE == AppState::GAME_PLAY;
            }))
            said = "the first level never came; ";
    } else {
        said = "the home screen never came; ";
    }
    for (const auto& line : host.trace().lines()) said += line + "; ";
    return said;
}

class CheckerAndGame : public ::testing::TestWithParam<Breakage> {};

TEST_P(CheckerAndGame, AgreeOnTheSamePackages) {
    const Breakage& b = GetParam();
    test::ScratchDir scratch("wh-agreement");
    const fs::path root = scratch.path / "ressources";
    fs::create_directories(scratch.path);
    fs::copy(kRessources, root, fs::copy_options::recursive);
    b.apply(root);

    pkgcheck::Options options;
    options.root = root;
    ClassRegistry registry;
    pkgcheck::registerCheckedClasses(registry);
    std::ostringstream checked;
    const int checkerExit = pkgcheck::run(options, registry, checked);

    const std::string game = gameComplaints(root, scratch.path / "docs");
    const bool intact = std::string(b.what) == "nothing";
    EXPECT_EQ(checkerExit, intact ? 0 : 1) << checked.str();
    EXPECT_EQ(game.empty(), intact) << game;
    for (const char* name : b.named) {
        EXPECT_NE(checked.str().find(name), std::string::npos) << name << "\n" << checked.str();
        EXPECT_NE(game.find(name), std::string::npos) << name << "\n" << game;
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenPackages, CheckerAndGame, ::testing::ValuesIn(breakages()),
                         [](const auto& param) {
                             std::string name;
                             for (char c : std::string(param.param.what))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace wh
