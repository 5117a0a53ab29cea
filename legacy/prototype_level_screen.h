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

    // ---- the host's fields (besides the geometry of LegacyScreen) ----
    ControlMode control = ControlMode::keys;

    // ---- LegacyScreen ----
    void Register() override;
    void Render() override;
    void Setup() override;
    void Engine() override;
    void Pause() override;
    void Resume() override;
    void End() override;
    bool ready() const override { return mapComplete_; }

    // ---- set-up ----
    void Map_Complete();
    FrameCache CacheElements(std::string_view symbol);
    // This screen's scaling: in size only; its placing rounds a scaled speed to the nearest.
    static void scaleAroundPoint(DisplayObject& object, double factor);
    static void placeAroundPoint(DisplayObject& object, double factor, Point point);
    // The direct children of `clip` that are plain clips (no actors, panels or screens).
    static std::vector<DisplayObject*> Branch(const Container& clip);

    // ---- steering (prototype_level_input.cpp) ----
    void key_down(int code);
    void key_up(int code);
    void touch_begin(int id, double stageX, double stageY);
    void touch_end(int id);
    void touch_move(int id, double stageX, double stageY);
    void accelRead(double ax, double ay);
    // Whether the handlers of the control mode are attached now (touch_move: while a touch is
    // tracked).
    bool steeringAttached() const { return steering_; }
    bool touchMoveAttached() const { return touchMoves_; }

    // ---- ProtoHost ----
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

    LegacyScene<ProtoActor>& scene() { return scene_; }
    std::vector<ProtoActor*> reg_garbage;

    Shape* square = nullptr;
    std::shared_ptr<Picture> map;  // the load of "map.jpg"
    Bitmap* mapBitmap = nullptr;   // the picture on the display, at the bottom
    int map_xmin = 0, map_ymin = 0, map_xmax = 0, map_ymax = 0;
    int xmap = 0;
    int ymap = 0;
    Point zmap{0, 0};

    // The win and loss tests: at most this many sheep or coins left.
    static constexpr int kWinSheepLeft = 8;
    static constexpr int kLossCoinsLeft = 10;

    // Whether a point of the screen's coordinates lies inside the walls (`barrier`'s shape).
    bool inBarrier(double px, double py) const;

  private:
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
