#pragma once
// Runs the real level 1 package headless, as the shell drives it: one screen-state step a frame,
// a scripted millisecond clock that moves 1/32 s a frame, recorded sound and scripted input.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_classes.h"
#include "actors/cast_classes.h"
#include "game/save_record.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/package.h"
#include "runtime/device/clock.h"
#include "runtime/device/trace.h"
#include "runtime/input/input.h"
#include "screens/level/level_registration.h"
#include "screens/level/level_screen.h"
#include "shell/save_file.h"

namespace wh::test {

// For a level screen made without a package: a library without symbols, and sounds that have
// only their library names.
struct NoSymbols : SymbolLibrary {
    bool exists(std::string_view) const override { return false; }
    std::unique_ptr<Clip> createClip(std::string_view) override { return nullptr; }
};

struct NamedSample : SoundSample {
    explicit NamedSample(std::string n) : text(std::move(n)) {}
    const std::string& name() const override { return text; }
    std::string text;
};

inline SoundSource namedSounds(RecordingAudio& audio) {
    return [&audio](std::string_view name) {
        return std::make_shared<Sound>(audio, std::make_shared<NamedSample>(std::string(name)));
    };
}

struct LevelRun {
    // A device of `width` x `height` pixels in the control mode `control`, playing `package`
    // from the folder `packages` (the game's own when empty).
    explicit LevelRun(int width = 480, int height = 320, std::string control = "keys",
                      std::string package = "level_1", std::filesystem::path packages = {}) {
        registerActorClasses(classes);
        registerCastClasses(classes);
        std::vector<ContentError> errors;
        if (packages.empty()) packages = std::filesystem::path(WH_SOURCE_DIR) / "ressources";
        pkg = Package::load(packages, package, classes, audio, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.text();
        if (!pkg) return;
        DeviceFacts facts;
        facts.screenWidth = width;
        facts.screenHeight = height;
        facts.cpuArchitecture = "ARM";
        record = buildDefaultRecord(facts);
        record.control = controlModeFromText(control);
        random.setFallback(0.5);
        input.setStage(&root);
        input.setTouchPointMode(control == "touch");
        LevelServices services;
        services.timer = &timer;
        services.random = &random;
        services.input = &input;
        services.trace = &trace;
        std::string error;
        auto made = makeLevelScreen(*pkg, services, error);
        if (!made) {
            ADD_FAILURE() << error;
            return;
        }
        made->mydat = &record;
        made->req = package.substr(package.find('_') + 1);  // "level_22" plays level 22
        made->start();
        screen = root.addChild(std::move(made));
    }

    ~LevelRun() {
        if (screen) screen->End();
        if (screen) root.removeChild(screen);
        if (pkg) pkg->unload();
    }

    // One display frame: the clock moves on, then the shell acts on the screen's state.
    void frame() {
        tick_ += 1;
        timer.set(tick_ * 1000 / 32);
        AppState& state = screen->APPSTATE;
        if (state == AppState::GAME_REGISTER) {
            screen->Register();
        } else if (state == AppState::GAME_RENDER) {
            screen->Render();
        } else if (state == AppState::GAME_SETUP) {
            screen->Setup();
        } else if (state == AppState::GAME_PLAY) {
            screen->Engine();
        } else if (state == AppState::GAME_SAVE) {
            ++saves;
            if (saveFile) saveFile->write(record, trace);
            state = AppState::GAME_PLAY;
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Register, Render and Setup, then `extra` frames of play.
    void setUp(int extra = 0) {
        frames(3);
        ASSERT_EQ(screen->APPSTATE, AppState::GAME_PLAY);
        frames(extra);
    }
    // The shell's background span: Pause, the clock moves `ms`, Resume.
    void background(int64_t ms) {
        screen->Pause();
        timer.advance(ms);
        tick_ = timer.milliseconds() * 32 / 1000;
        screen->Resume();
    }

    // What the level shows now.
    LevelView view() const { return screen->view(); }
    // The dog, as its actors reach it: a test puts it where the game would take long to walk.
    Actor& hero() { return *screen->hero(); }
    // A point of the level's map (design units from its top-left corner) in screen units.
    Point mapPoint(double mx, double my) {
        const double s = record.scales;
        return {view().barrier->x + mx * s, view().barrier->y + my * s};
    }
    void putHero(double mx, double my) {
        const Point p = mapPoint(mx, my);
        hero().x = p.x;
        hero().y = p.y;
    }
    // The dog's place on the map, design units.
    Point heroOnMap() {
        const double s = record.scales;
        return {(hero().x - view().barrier->x) / s, (hero().y - view().barrier->y) / s};
    }
    // Carries every sheep into the pen, one by one (the dog jumps); the last penning wins.
    // Without `dropTheLast` the dog stands in the pen with the last sheep still carried.
    void penAll(bool dropTheLast = true) {
        const std::vector<Actor*> flock = sheep();
        for (Actor* one : flock) {
            hero().x = one->x;
            hero().y = one->y;
            key(keys::Space);
            putHero(870, 130);
            frame();
            if (dropTheLast || one != flock.back()) key(keys::Space);
        }
    }
    const Actor& actor(const char* name) { return *screen->named(name); }
    // An actor placed on the field (not in a panel), to be put somewhere or set walking: its
    // place and step are the actor's own, as the level's content sets them.
    Actor& onField(const char* name) { return dynamic_cast<Actor&>(*screen->getChildByName(name)); }
    std::vector<Actor*> sheep() const { return view().scene->reg_sheep; }
    // Where a button is on the stage, for a click on it.
    Point stagePoint(const DisplayObject& o) { return o.localToGlobal({0, 0}); }
    void click(const DisplayObject& o) {
        const Point p = stagePoint(o);
        input.dispatchMouse(MouseKind::Down, p.x, p.y);
        input.dispatchMouse(MouseKind::Up, p.x, p.y);
    }
    void key(int code) {
        input.dispatchKeyDown(code);
        input.dispatchKeyUp(code);
    }
    // The digits a row of strips shows ("6000", "25__"), '_' for blank, '?' for none.
    std::string row(const char* stem) {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            const Actor& strip = actor((std::string(stem) + std::to_string(i)).c_str());
            int shown = -1;
            for (size_t k = 0; k < strip.IDL.size(); ++k) {
                if (strip.IDL[k]->visible) shown = static_cast<int>(k);
            }
            out += shown < 0 ? '?' : shown == 10 ? '_' : static_cast<char>('0' + shown);
        }
        return out;
    }
    int plays(const std::string& sound) const {
        int n = 0;
        for (const auto& e : audio.events()) {
            if (e.sound == sound && e.kind != RecordingAudio::Event::Kind::Stop) ++n;
        }
        return n;
    }
    bool looping(const std::string& sound) const {
        for (const auto& s : audio.loopsPlaying()) {
            if (s == sound) return true;
        }
        return false;
    }

    ClassRegistry classes;
    RecordingAudio audio;
    std::unique_ptr<Package> pkg;
    SaveRecord record;
    ScriptedTimer timer;
    ScriptedRandom random;
    Input input;
    Container root;
    LevelScreen* screen = nullptr;
    int saves = 0;
    std::unique_ptr<SaveFile> saveFile;  // written on "GAME_SAVE" when set
    CapturingTrace trace;

  private:
    int64_t tick_ = 0;
};

}  // namespace wh::test
