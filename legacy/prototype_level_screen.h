#pragma once
// `PrototypeLevelScreen`: the screen of the package "level1", an earlier form of the level
// screen. The hero walks over a scrolling map picture ("map.jpg") and collects sheep and coins by
// touching them while wolves wander and bark. It has no save record, level number, clock or
// score: its host writes the device geometry and the control mode into its fields, drives its
// set-up through `APPSTATE` and leaves it on the states its panel sets.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/control_mode.h"
#include "legacy/legacy_scene.h"
#include "legacy/legacy_screen.h"
#include "legacy/proto_classes.h"
#include "legacy/proto_panels.h"
#include "runtime/audio/audio.h"
#include "runtime/audio/sound_transform.h"
#include "runtime/content/picture_loader.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/input/input.h"
#include "scene/arrow_steps.h"
#include "scene/frame_cache.h"
#include "scene/symbol_library.h"

namespace wh {

class Random;
class Trace;

// What the screen borrows from its host for as long as it lives.
struct ProtoServices {
    Random* random = nullptr;           // required: shuffles, start frames, turns
    Input* input = nullptr;             // required: keys, touches, tilt
    PictureLoader* pictures = nullptr;  // required: the map picture
    Trace* trace = nullptr;             // optional: "hello"
    FrameDrawer drawer;                 // empty: the renderer's drawing
};

// The steering record: the steps (xstp, ystp) and, in the keys mode, the arrows held (down).
struct ProtoSteering : ArrowSteps {
    std::vector<int> keys;  // keys mode: the codes it acts on (37 38 39 40)
    std::string str;        // the direction of the last step: "", "D", "U", "R", "L", "DR", ...
    Facing side = Facing::none;  // the facing of that direction
};

// What a player sees of the prototype field: the hero, the controls and the panels, the sheep and
// the coins left, whether a panel holds the field, the steering (its record, the speed, the
// tracked finger, the tilt's level attitude and whether its handlers listen), the music's
// channel, and the map with its bounds and this frame's scroll. Made on demand by view(), as a
// value: the numbers are those of the moment it is taken (take it again after a frame or an
// input), the pointers reach the live objects read-only; nothing has to be kept in step with the
// screen.
struct PrototypeLevelView {
    const ProtoHero* hero = nullptr;
    const ProtoDpad* dpad = nullptr;
    const ProtoGear* gear = nullptr;
    const ProtoAction* action = nullptr;
    const DisplayObject* barrier = nullptr;
    const ProtoBeginPanel* scr_begin = nullptr;  // nullptr once the player has started
    const ProtoMultiPanel* scr_multi = nullptr;

    int sheep = 0;             // sheep on the field not yet collected
    int hearts = 0;            // coins on the field not yet collected
    bool SCREENSTATE = false;  // a panel holds the field

    ControlMode control = ControlMode::keys;
    ProtoSteering KEY;
    int speed = 0;
    std::optional<int> touchID;
    double ytilt = 0;
    bool steeringAttached = false;   // the handlers of the control mode listen
    bool touchMoveAttached = false;  // touch_move listens (while a finger is tracked)
    Channel music = 0;

    const Shape* square = nullptr;      // the device screen: the cull rectangle, the touch surface
    const Bitmap* mapBitmap = nullptr;  // the map picture, at the bottom, once it is in
    int map_xmin = 0, map_ymin = 0, map_xmax = 0, map_ymax = 0;
    int xmap = 0;  // this frame's scroll step
    int ymap = 0;
    const LegacyScene<ProtoActor>* scene = nullptr;
};

class PrototypeLevelScreen : public LegacyScreen, public ProtoHost {
  public:
    // `content`: the package's stage, whose children become the screen's. Its named objects
    // must be there (see missingInstances). The library and the services must outlive the screen.
    PrototypeLevelScreen(std::unique_ptr<Container> content, SymbolLibrary& library,
                         LegacySoundSource sounds, ProtoServices services);
    ~PrototypeLevelScreen() override;

    // The named objects the screen needs that `content` lacks, with the class each must have.
    static std::vector<std::string> missingInstances(const Container& content);

    // What the host writes into the screen before "GAME_RENDER".
    struct HostFields {
        LegacyGeometry geometry;
        ControlMode control = ControlMode::keys;
    };
    void writeHostFields(const HostFields& fields);

    PrototypeLevelView view() const;

    // ---- LegacyScreen ----
    void Register() override;
    void Render() override;
    void Setup() override;
    void Engine() override;
    void Pause() override;
    void Resume() override;
    void End() override;
    bool ready() const override { return mapComplete_; }

    // This screen's scaling: in size only; its placing rounds a scaled speed to the nearest.
    static void scaleAroundPoint(DisplayObject& object, double factor);
    static void placeAroundPoint(DisplayObject& object, double factor, Point point);
    // The direct children of `clip` that are plain clips (no actors, panels or screens).
    static std::vector<DisplayObject*> Branch(const Container& clip);

    // The win and loss tests: at most this many sheep or coins left.
    static constexpr int kWinSheepLeft = 8;
    static constexpr int kLossCoinsLeft = 10;

    // For tests: puts the hero at (px, py) of the screen's coordinates, as if it had walked there.
    // On a field whose sheep wander, walking the hero onto each in turn takes long and depends
    // on the draws.
    void forTestPlaceHero(double px, double py);

  private:
    // ---- set-up ----
    void Map_Complete();
    FrameCache CacheElements(std::string_view symbol);

    // ---- steering (prototype_level_input.cpp) ----
    void key_down(int code);
    void key_up(int code);
    void touch_begin(int id, double stageX, double stageY);
    void touch_end(int id);
    void touch_move(int id, double stageX, double stageY);
    void accelRead(double ax, double ay);

    // ---- ProtoHost: what the placed objects reach ----
    void leaveMobile(ProtoActor& actor) override;
    void joinMobile(ProtoActor& actor) override;
    void queueRemoval(ProtoActor& actor) override;
    void countSheep(int change) override { sheep += change; }
    void countCoins(int change) override { hearts += change; }
    void play(ProtoSound sound) override;
    void Action_Down() override;
    void openOptions() override;
    void setScreenState(bool held) override { SCREENSTATE = held; }
    void setAppState(LegacyState state) override { APPSTATE = state; }
    void raiseToTop(DisplayObject& object) override;
    void retire(DisplayObject& object) override;

    // Whether a point of the screen's coordinates lies inside the walls (`barrier`'s shape).
    bool inBarrier(double px, double py) const;

    void findNamed();
    void attachSteering();
    void detachSteering();
    void startLoop(Channel& channel, const std::shared_ptr<Sound>& loop);
    void stopLoop(Channel& channel, const std::shared_ptr<Sound>& loop);
    void turnHero();
    void trace(const std::string& text) const;

    // Engine's steps, in order.
    void scrollStep();
    void heroAndWalls();
    void turnWanderers();
    void scrollField();
    void cullAndOrder();
    void contacts();
    void idleHero();
    void animate();
    bool applyRemovals();
    void endTests(int sheepBefore, int coinsBefore);

    // ---- the host's fields (besides the geometry of LegacyScreen) ----
    ControlMode control = ControlMode::keys;

    // ---- members ----
    ProtoHero* hero = nullptr;
    ProtoDpad* dpad = nullptr;
    ProtoGear* gear = nullptr;
    ProtoAction* action = nullptr;
    DisplayObject* barrier = nullptr;
    ProtoBeginPanel* scr_begin = nullptr;
    ProtoMultiPanel* scr_multi = nullptr;

    int sheep = 0;   // sheep on the field not yet collected
    int hearts = 0;  // coins on the field not yet collected
    int speed = 0;
    ProtoSteering KEY;
    double ytilt = 0;
    int touchX = 0;
    int touchY = 0;
    std::optional<int> touchID;

    std::shared_ptr<Sound> musicloop, footstepsloop, coinflip, sheepblah, wolfbark;
    Channel music = 0;
    Channel footsteps = 0;
    SoundTransform musicTransform{0.3};

    bool SCREENSTATE = false;  // a panel holds the screen

    std::vector<ProtoActor*> reg_garbage;

    Shape* square = nullptr;
    std::shared_ptr<Picture> map;  // the load of "map.jpg"
    Bitmap* mapBitmap = nullptr;   // the picture on the display, at the bottom
    int map_xmin = 0, map_ymin = 0, map_xmax = 0, map_ymax = 0;
    int xmap = 0;
    int ymap = 0;
    Point zmap{0, 0};

    SymbolLibrary& library_;
    LegacySoundSource sounds_;
    ProtoServices services_;
    LegacyScene<ProtoActor> scene_;
    std::shared_ptr<BitmapData> shownPicture_;  // the map picture at the device factor
    std::vector<std::unique_ptr<DisplayObject>> retired_;
    bool mapComplete_ = false;
    bool steering_ = false;
    bool touchMoves_ = false;
    bool calibrated_ = false;  // the tilt's level attitude has been read since Resume
    ListenerHandle keyDownHandle_;
    ListenerHandle keyUpHandle_;
    ListenerHandle accelHandle_;
};

}  // namespace wh
