#pragma once
// The shell's own stand-ins (screens, a scripted screen loader, the web layer and the reset
// dialog) and a rig that runs the shell over them and the runtime's test doubles, frame by frame,
// without a window, a sound device or packages on disk.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "game/loaded_screen.h"
#include "game/save_record.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/device/clock.h"
#include "runtime/device/lifecycle.h"
#include "runtime/device/trace.h"
#include "runtime/host/application.h"
#include "runtime/input/input.h"
#include "shell/reset_dialog.h"
#include "shell/screen_loader.h"
#include "shell/shell.h"
#include "shell/web_layer.h"
#include "tests/support/tiny_wav.h"

namespace wh::test {

// One line per call a screen receives, with the shell frame it happened in.
struct CallLog {
    int frame = 0;
    std::vector<std::string> calls;
    void add(const std::string& what) { calls.push_back(std::to_string(frame) + ":" + what); }
    // The frames in which `what` was called.
    std::vector<int> framesOf(const std::string& what) const {
        std::vector<int> out;
        for (const auto& c : calls) {
            const auto colon = c.find(':');
            if (c.substr(colon + 1) == what) out.push_back(std::stoi(c.substr(0, colon)));
        }
        return out;
    }
    int count(const std::string& what) const { return static_cast<int>(framesOf(what).size()); }
};

class FakeIntro : public IntroContract {
  public:
    explicit FakeIntro(CallLog& log) : log_(log) {}
    void start() override {
        log_.add("intro.start");
        APPSTATE = AppState::INTRO;
    }
    void Engine() override {
        log_.add("intro.Engine");
        ++current;
    }
    void End() override { log_.add("intro.End"); }

  private:
    CallLog& log_;
};

// A home, level or trivia screen that walks the pipeline as the real ones do.
class FakeScene : public SceneScreen {
  public:
    FakeScene(ScreenKind k, CallLog& log) : kind_(k), log_(log) {}
    ScreenKind kind() const override { return kind_; }
    void start() override {
        log_.add(tag() + ".start");
        APPSTATE = AppState::GAME_REGISTER;
    }
    void Register() override {
        log_.add(tag() + ".Register");
        APPSTATE = AppState::GAME_RENDER;
    }
    void Render() override {
        log_.add(tag() + ".Render");
        APPSTATE = AppState::GAME_SETUP;
    }
    void Setup() override {
        log_.add(tag() + ".Setup");
        APPSTATE = AppState::GAME_PLAY;
        Resume();
    }
    void Engine() override {
        log_.add(tag() + ".Engine");
        if (onEngine) onEngine(*this);
    }
    void End() override { log_.add(tag() + ".End"); }
    void Pause() override { log_.add(tag() + ".Pause"); }
    void Resume() override { log_.add(tag() + ".Resume"); }

    std::string tag() const {
        switch (kind_) {
            case ScreenKind::Home:
                return "home";
            case ScreenKind::Level:
                return "level";
            case ScreenKind::Trivia:
                return "trivia";
            default:
                return "intro";
        }
    }
    std::function<void(FakeScene&)> onEngine;

  private:
    ScreenKind kind_;
    CallLog& log_;
};

// A loader whose reports the test fires. Each request keeps its path, whether it was unloaded
// and whether the shell still holds it.
class ScriptedLoader : public ScreenLoader {
  public:
    struct Request {
        std::string path;
        ScreenLoadReports reports;
        std::unique_ptr<LoadedScreen> screen;
        bool unloaded = false;
        bool dropped = false;
    };

    class Load : public ScreenLoad {
      public:
        Load(ScriptedLoader& owner, size_t index) : owner_(owner), index_(index) {}
        ~Load() override { owner_.requests[index_]->dropped = true; }
        std::unique_ptr<LoadedScreen> takeScreen() override {
            return std::move(owner_.requests[index_]->screen);
        }
        void unload() override { owner_.requests[index_]->unloaded = true; }

      private:
        ScriptedLoader& owner_;
        size_t index_;
    };

    std::unique_ptr<ScreenLoad> load(const std::string& path, ScreenLoadReports reports) override {
        auto r = std::make_unique<Request>();
        r->path = path;
        r->reports = std::move(reports);
        requests.push_back(std::move(r));
        return std::make_unique<Load>(*this, requests.size() - 1);
    }
    void poll() override { ++polls; }

    Request& last() { return *requests.back(); }
    const std::string& lastPath() const { return requests.back()->path; }

    // Makes the screen of the last request and reports initialised (and complete).
    void initialise(std::unique_ptr<LoadedScreen> screen) {
        Request& r = last();
        r.screen = std::move(screen);
        if (!r.dropped && r.reports.initialised) r.reports.initialised();
    }
    void complete() {
        Request& r = last();
        if (!r.dropped && r.reports.complete) r.reports.complete();
    }
    void fail(const std::string& error) {
        Request& r = last();
        if (!r.dropped && r.reports.failed) r.reports.failed(error);
    }

    std::vector<std::unique_ptr<Request>> requests;
    int polls = 0;
};

class RecordingWeb : public WebLayer {
  public:
    void createAd() override { calls.push_back("createAd"); }
    void showAd() override { calls.push_back("showAd"); }
    void hideAd() override { calls.push_back("hideAd"); }
    void openMakerPage(const std::optional<ViewRect>&) override { calls.push_back("maker"); }
    void score_init() override { calls.push_back("score_init"); }
    void invite_init() override { calls.push_back("invite_init"); }
    void closePanel() override { calls.push_back("closePanel"); }
    void resetConfirmed() override { calls.push_back("resetConfirmed"); }
    std::vector<std::string> calls;
};

class RecordingDialog : public ResetDialog {
  public:
    void show(Container&) override { ++shows; }
    void close() override { ++closes; }
    int shows = 0;
    int closes = 0;
};

// The folder under which this test process makes its documents folders: its own (named after
// the process), so test runs of several build folders at the same time never share or remove
// each other's files. Removed when the process ends.
inline const std::filesystem::path& processScratchRoot() {
    struct Root {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("wh-shell-tests-" + std::to_string(::getpid()));
        ~Root() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Root root;
    return root.path;
}

// A fresh, empty documents folder per test.
inline std::filesystem::path freshFolder(const std::string& tag = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name() + tag;
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = processScratchRoot() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A music file for the rig: a tiny WAV in the process's scratch folder.
inline const std::filesystem::path& musicFile() {
    static const std::filesystem::path file = [] {
        std::filesystem::create_directories(processScratchRoot());
        auto path = processScratchRoot() / "music.wav";
        std::ofstream(path, std::ios::binary) << tinyWav();
        return path;
    }();
    return file;
}

// The runtime's parts and a shell over them.
struct ShellRig {
    explicit ShellRig(DeviceFacts facts = {}, std::filesystem::path docs = freshFolder())
        : device(std::move(facts)), lifecycle(std::move(docs), 24), runtime{stage, device,
                                                                            timer, random,
                                                                            trace, lifecycle,
                                                                            audio, input} {}

    // Builds the shell (after the test has prepared the folder) and starts it.
    Shell& start() {
        ShellServices services;
        services.loader = &loader;
        services.web = webLayer ? webLayer : &web;
        services.resetDialog = resetDialog ? resetDialog : &dialog;
        services.music = [this](Runtime& rt) {
            std::string error;
            return std::make_shared<Sound>(rt.audio, rt.audio.load("Music", musicFile(), error));
        };
        shell = std::make_unique<Shell>(std::move(services));
        shell->start(runtime);
        return *shell;
    }

    void frame() {
        ++log.frame;
        shell->frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // How many times a loop (the music) was started.
    int loopStarts() const {
        return static_cast<int>(std::count_if(
            audio.events().begin(), audio.events().end(), [](const RecordingAudio::Event& e) {
                return e.kind == RecordingAudio::Event::Kind::Loop;
            }));
    }

    FakeIntro* giveIntro() {
        auto intro = std::make_unique<FakeIntro>(log);
        FakeIntro* raw = intro.get();
        loader.initialise(std::move(intro));
        loader.complete();
        return raw;
    }
    FakeScene* giveScene(ScreenKind kind, bool complete = true) {
        auto scene = std::make_unique<FakeScene>(kind, log);
        FakeScene* raw = scene.get();
        loader.initialise(std::move(scene));
        if (complete) loader.complete();
        return raw;
    }

    // Start-up, first activation, the whole intro and its fade-out: the home load has been
    // asked for when this returns.
    void bootToHomeLoad() {
        start();
        giveIntro();
        shell->activate();
        frames(64 + 1 + 10);
    }
    // ... and the home screen taken over, set up and faded in: it is being stepped.
    FakeScene* bootToHome() {
        bootToHomeLoad();
        FakeScene* home = giveScene(ScreenKind::Home);
        frames(3 + 10);
        return home;
    }
    // From a live scene screen, a navigation state and the fade-out that follows it.
    void navigate(LoadedScreen& from, AppState state) {
        from.APPSTATE = state;
        frames(1 + 10);
    }

    DeviceFacts device;
    Container stage;
    ScriptedTimer timer;
    ScriptedRandom random{{}, 0.5};
    CapturingTrace trace;
    BasicLifecycle lifecycle;  // at the package's rate of 24 until the shell sets its own
    RecordingAudio audio;
    Input input;
    Runtime runtime;
    ScriptedLoader loader;
    RecordingWeb web;
    RecordingDialog dialog;
    ResetDialog* resetDialog = nullptr;  // set before start() to use another dialog
    WebLayer* webLayer = nullptr;        // set before start() to run another web layer
    CallLog log;
    std::unique_ptr<Shell> shell;
};

}  // namespace wh::test
