#pragma once
// The home screen: the game's menu on a map larger than the device screen. Four pages lie on the
// map (home, level selection, information, social), each marked at its top-left corner by an
// invisible marker; a camera eases the map until the chosen page's marker sits at the device
// screen's top-left corner. Buttons, digit strips and the music speaker stand on the map and pan
// with it; the home dog, sheep and storm clouds wander over it and turn at its `barrier` shape.
//
// The screen asks the shell for work only through APPSTATE and the shared save record:
// "HOME_LOAD" (with `game`), "HOME_EXIT", "HOME_RESET", "MUSIC_SET" and the web states.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"
#include "game/loaded_screen.h"
#include "runtime/audio/audio.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/clip.h"
#include "runtime/display/shape.h"
#include "scene/scene.h"
#include "scene/symbol_library.h"

namespace wh {

class Library;
class Random;

class HomeScreen : public SceneScreen, public ActorHost {
  public:
    // `library` is the home package's library and must outlive the screen. `random` is the
    // wanderers' random source; nullptr gives the screen a seeded source of its own.
    HomeScreen(const Library& library, Random* random = nullptr);
    // For tests and tools: any symbol source, and the stage content to take the children of.
    HomeScreen(std::unique_ptr<SymbolLibrary> symbols, std::unique_ptr<Container> stage,
               std::shared_ptr<Sound> buttonHit, std::shared_ptr<BitmapData> skyTile,
               Random* random, FrameDrawer drawer = rendererDrawer());
    ~HomeScreen() override;

    // ---- LoadedScreen / SceneScreen ----
    ScreenKind kind() const override { return ScreenKind::Home; }
    void start() override;
    void Register() override;
    void Render() override;
    void Setup() override;
    void Engine() override;
    void Pause() override;
    void Resume() override;
    void End() override;

    // ---- ActorHost ----
    void BTN_end() override;
    void appendMobile(Actor& actor) override;
    void queueRemoval(Registry registry, Actor& actor) override;

    // ---- The menu ----
    // Makes the marker the camera's target; the pan runs in the following Engine calls.
    void moveTo(DisplayObject* marker);
    // The press handler of every armed button.
    void BTN_start(Actor& button);
    // The speaker's press handler.
    void musicPlayer();
    // Disarms the armed buttons, then arms these, in order (taken by value, so Listeners itself
    // can be passed).
    void Listeners_Set(std::vector<Actor*> buttons);
    // Disarms the armed buttons; forgets them when `forget` is true.
    void Listeners_Clear(bool forget);
    // Shows level n's number, clock and score.
    void SetLevel(int n);

    // The action word of a button instance name: the text between its first and second
    // underscore, or to the end ("BTN_back_1" -> "back"); empty when it has no underscore.
    static std::string actionWord(std::string_view instanceName);
    // The level after stepping from `level` by `step` among levels 1..avail, wrapping around.
    static int steppedLevel(int avail, int level, int step);

    // ---- Members reached by name ----
    std::shared_ptr<Sound> buttonHit;
    std::unique_ptr<Scene> scene;  // made by start(), at the record's display factor
    std::vector<std::string> ext;

    Clip* map_map = nullptr;
    DisplayObject* barrier = nullptr;
    DisplayObject* marker_home = nullptr;
    DisplayObject* marker_play = nullptr;
    DisplayObject* marker_info = nullptr;
    DisplayObject* marker_score = nullptr;
    DisplayObject* marker_book = nullptr;
    Actor* BTN_play = nullptr;
    Actor* BTN_info = nullptr;
    Actor* BTN_home = nullptr;
    Actor* BTN_load = nullptr;
    Actor* BTN_plus = nullptr;
    Actor* BTN_minus = nullptr;
    Actor* BTN_back_1 = nullptr;
    Actor* BTN_book = nullptr;
    Actor* BTN_return = nullptr;
    Actor* BTN_score = nullptr;
    Actor* BTN_invite = nullptr;
    Actor* BTN_logo = nullptr;
    Actor* BTN_reset = nullptr;
    Actor* BTN_back_3 = nullptr;
    Actor* numA = nullptr;
    Actor* numB = nullptr;
    std::vector<Actor*> total;  // total0 .. total5
    std::vector<Actor*> clock;  // clock0 .. clock3
    std::vector<Actor*> score;  // score0 .. score3
    Actor* speaker = nullptr;

    Shape* square = nullptr;
    Bitmap* sky = nullptr;
    std::shared_ptr<BitmapData> map_bmd;
    Bitmap* map = nullptr;
    int map_xmin = 0;
    int map_xmax = 0;
    int map_ymin = 0;
    int map_ymax = 0;
    int xmap = 0;
    int ymap = 0;
    Point zmap;
    DisplayObject* _isMoving = nullptr;
    std::optional<AppState> _isNext;
    int loadlevel = 1;
    int step = 0;
    std::optional<std::string> BTN_rec;
    std::vector<Actor*> Listeners;

    // The named objects the package lacks, found by Register (empty when it has them all).
    const std::vector<std::string>& missing() const { return missing_; }
    bool setupDone() const { return setupDone_; }
    // The device screen's rectangle in stage units (the cull rectangle).
    Rect screenRect() const;

  private:
    void takeStage(std::unique_ptr<Container> stage);
    void findNamed();
    void arm(Actor* button);
    void disarm(Actor* button);
    void armSpeaker(bool on);
    void writeView();
    void turnWanderers();
    void panCamera();
    std::vector<Actor*> levelPage() const;
    std::vector<Actor*> homePage() const;
    std::vector<Actor*> socialPage() const;
    std::vector<Actor*> infoPage() const;

    std::unique_ptr<SymbolLibrary> symbols_;
    std::shared_ptr<BitmapData> skyTile_;
    std::unique_ptr<Random> ownRandom_;
    Random* random_ = nullptr;
    FrameDrawer drawer_;
    std::vector<std::string> missing_;
    bool setupDone_ = false;
    bool ended_ = false;
};

}  // namespace wh
