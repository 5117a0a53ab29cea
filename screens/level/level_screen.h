#pragma once
// `LevelScreen`: the one screen every level package carries. The shell hands it the save record
// and the level number, drives its set-up (Register, Render, Setup) and calls Engine once a frame
// in play; its placed actors reach it through the ActorHost members. Steering comes from the
// control mode the save record names: the touch pad, tilt, or the arrow keys and space bar.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"
#include "game/control_mode.h"
#include "game/loaded_screen.h"
#include "runtime/audio/audio.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/shape.h"
#include "runtime/input/input.h"
#include "scene/button_set.h"
#include "scene/countdown_clock.h"
#include "scene/frame_cache.h"
#include "scene/map_stage.h"
#include "scene/scene.h"
#include "scene/symbol_library.h"
#include "screens/level/steering.h"

namespace wh {

class Timer;
class Random;
class Trace;
struct SaveRecord;

// What a level screen borrows from the runtime for as long as it lives.
struct LevelServices {
    Timer* timer = nullptr;    // required: the millisecond clock
    Random* random = nullptr;  // required: wandering and start frames
    Input* input = nullptr;    // required: keys, touches, the mouse and tilt
    Trace* trace = nullptr;    // optional
    FrameDrawer drawer;        // empty: the renderer's drawing
};

// Makes a library sound by name; nullptr when the library has none.
using SoundSource = std::function<std::shared_ptr<Sound>(std::string_view name)>;

// The hazard sounds a level may create, in the order a first frame creates them, and the screen
// field each goes into.
struct HazardSound {
    const char* library;
    SoundField field;
};
const std::vector<HazardSound>& hazardSounds();

// What a player sees of a level: the dog and the sheep it carries, the spare heart, the clock, the
// panels shown, whether the attempt is won or lost; and, read-only, the parts behind them (the
// steering, the buttons, the map, the registries). The tests, the level bot, the package checker,
// the benchmarks and the screenshot tool read a level through this alone. It is made afresh at
// each call, a few numbers and pointers, so it can never lag behind the screen: its pointers hold
// for as long as the screen does, its numbers and flags until the next frame or input.
struct LevelView {
    // The panels Setup makes: the top layer `hud_` holding `hud_pause`, `hud_score` and
    // `hud_game` (the in-play display).
    struct Panels {
        const Container* hud_ = nullptr;
        const Container* hud_pause = nullptr;
        const Container* hud_score = nullptr;
        const Container* hud_game = nullptr;
    };

    int level = 0;                 // the level number handed over
    const Actor* hero = nullptr;   // the dog
    const Actor* Glued = nullptr;  // the sheep it carries, or none
    const Actor* heart = nullptr;  // the spare heart, shown while it runs loose
    int healthbar = 0;             // 1 the spare heart held, 0 knocked out; below 0 the dog is lost
    bool SCREENSTATE = true;       // play is held: not begun, paused, or the attempt over
    bool _isDead = false;          // the attempt has ended with the dog lost
    bool _isWon = false;           // the attempt has ended with the last sheep penned
    bool _isCollecting = false;    // the time left is being counted into the score
    Panels panels;
    const CountdownClock* clock = nullptr;  // the time left, its ticking and the count-up
    const Steering* steering = nullptr;     // the steps asked for (`KEY`), the dog's speed
    const ButtonSet* buttons = nullptr;     // the armed buttons (`Listeners`), the last press
    const MapStage* stage = nullptr;        // the device screen's rectangle, the map, its bounds
    const Scene* scene = nullptr;           // the registries and the frame images (first frame on)
    // The screen's hidden shapes: the walls, and within them the outer `borders` and the pen
    // `goal`.
    const DisplayObject* barrier = nullptr;
    const DisplayObject* borders = nullptr;
    const DisplayObject* goal = nullptr;
    // The library sounds the first frame made, by name in the order made.
    const std::vector<std::string>* createdSounds = nullptr;
};

class LevelScreen : public SceneScreen, public ActorHost {
  public:
    // `content`: the package's stage content, whose children become the screen's children.
    // `hazards`: the library names of the level's hazard sounds, created in the order given
    // (hazardSoundSet: as its package lists them). The library and the services must outlive
    // the screen.
    LevelScreen(std::unique_ptr<Container> content, SymbolLibrary& library, SoundSource sounds,
                std::vector<std::string> hazards, LevelServices services);
    ~LevelScreen() override;

    // The hazard sounds a level with this content needs beside those `listed`: the sounds of
    // the kinds of hazard its content places (hazardNeeds: traps TeethChomp, spiky creatures
    // DogWhimper, wolves WolfBark, storm clouds LightningStorm, bombs Fuse and DogWhimper),
    // after those listed. A level creates only its own set (hazardSoundSet); the package
    // checker rejects content that needs more.
    static std::vector<std::string> hazardSoundsFor(const Container& content,
                                                    const std::vector<std::string>& listed);

    // The named instances the screen needs that `content` lacks (empty when all are there).
    static std::vector<std::string> missingInstances(const Container& content);

    // ---- LoadedScreen / SceneScreen ----
    ScreenKind kind() const override { return ScreenKind::Level; }
    void start() override;  // the first frame
    void Register() override;
    void Render() override;
    void Setup() override;
    void Engine() override;
    void Pause() override;
    void Resume() override;
    void End() override;

    // ---- ActorHost ----
    void BTN_end() override;
    void Heart_Loose() override;
    void Heart_Win() override;
    void Bomb_Check(const DisplayObject& blastArea) override;
    void Sheep_Collect(Actor& sheep) override;
    Actor* Glued() const override { return Glued_; }
    void setGlued(Actor* sheep) override { Glued_ = sheep; }
    Actor* hero() const override { return hero_; }
    const DisplayObject* goal() const override { return goal_; }
    void appendMobile(Actor& actor) override;
    void queueRemoval(Registry registry, Actor& actor) override;
    const Sound* sound(SoundField field) const override;

    // ---- rules ----
    void Hero_Die();
    void Clock_Set(int n);
    void Score_Set(int n);

    // What a player sees of the level now (see LevelView).
    LevelView view() const;

    // Whether a point of the screen's coordinates lies inside the filled outline of `shape`.
    bool inShape(const DisplayObject* shape, double px, double py) const;

    // Named placed objects (found when the screen is made), or nullptr.
    const Actor* named(std::string_view instance) const;
    const DisplayObject* namedObject(std::string_view instance) const;

    // ---- test hooks: states play reaches only slowly ----
    // The spare heart held (1) or gone (0) at once, shown on the health digit; the heart itself
    // stays where it is. The next hit then costs the spare heart, or loses the dog.
    void forTestSetSpareHeart(bool held);
    // The count-up of `left` hundredths of the time left into the score starts, play held, as
    // at a win but with nothing stored.
    void forTestCountUp(int left);

  private:
    void findNamed();
    // Set-up, in order.
    void buildMapStage(const SaveRecord& rec);
    void holdFixedActors();
    void buildPanels();
    void pinToScreenEdge(double scales);
    void setStartingValues();
    void stackDisplays();
    void setUpSteering();
    void beginPlay();
    Container* addGroup(const char* groupName);
    void showInPlayDisplay();
    void showPausePanel();
    void startLoop(Channel& channel, const std::shared_ptr<Sound>& loop);
    void stopLoop(Channel& channel, const std::shared_ptr<Sound>& loop);
    void pressed(const std::string& word);
    void action();
    void knockOutHeart();
    void win();
    // The frame while steered, in order (the clock last), and while held.
    void engineSteering();
    void steerDog(Actor& dog);
    void turnWanderers();
    void scrollWithMap(Actor& dog);
    void touchContacts(const Actor& dog);
    void carrySheep(const Actor& dog);
    void raiseOverlays();
    void readClock();
    void engineHeld();
    void moveInto(Container& group, std::initializer_list<const char*> names);
    ControlMode control() const;
    void trace(const std::string& text) const;

    Actor* actorNamed(std::string_view instance) const;
    DisplayObject* objectNamed(std::string_view instance) const;

    bool SCREENSTATE = true;
    int healthbar = 0;
    bool _isDead = false;
    bool _isCollecting = false;
    bool _isWon = false;  // the last sheep has been penned in this attempt

    std::shared_ptr<Sound> buttonHit, blip, sheepblah, magicchime, explosion;
    std::shared_ptr<Sound> ticktockloop, footstepsloop;
    Channel ticktock = 0;
    Channel footsteps = 0;
    // The level's hazard sounds by field name; a field the level does not create is absent.
    std::map<SoundField, std::shared_ptr<Sound>> hazardFields;
    // Library names in the order the first frame created them.
    std::vector<std::string> createdSounds;

    SymbolLibrary& library_;
    SoundSource soundSource_;
    std::vector<std::string> hazards_;  // the package's hazard sound set, in its order
    LevelServices services_;
    std::unique_ptr<Scene> scene_;
    ButtonSet buttons_;
    MapStage stage_;
    CountdownClock ticker_;
    Steering steering_;

    Container* hud_ = nullptr;
    Container* hud_pause = nullptr;
    Container* hud_score = nullptr;
    Container* hud_game = nullptr;
    Actor* Glued_ = nullptr;
    Actor* hero_ = nullptr;
    Actor* heart_ = nullptr;
    Actor* dpad_ = nullptr;
    Actor* health_ = nullptr;
    Actor* life_ = nullptr;
    Actor* clock_ = nullptr;
    Actor* btn_action_ = nullptr;
    Actor* btn_gear_ = nullptr;
    Actor* btn_play_ = nullptr;
    Actor* btn_replay_ = nullptr;
    Actor* btn_home_ = nullptr;
    Actor* no_play_ = nullptr;
    DisplayObject* barrier_ = nullptr;
    DisplayObject* borders_ = nullptr;
    DisplayObject* goal_ = nullptr;
    DisplayObject* air_ = nullptr;

    std::map<std::string, DisplayObject*, std::less<>> named_;
    std::vector<Actor*> scoreRow_;
    int level_ = 0;
    bool setupDone_ = false;
    bool complete_ = false;  // every named instance is there
    mutable std::vector<SoundField> missingFieldsTraced_;
};

}  // namespace wh
