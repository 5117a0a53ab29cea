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
#include "scene/button_set.h"
#include "scene/map_stage.h"
#include "scene/scene.h"
#include "scene/symbol_library.h"

namespace wh {

class Library;
struct SaveRecord;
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
    // The speaker's press handler.
    void musicPlayer();
    // Shows level n's number, clock and score.
    void SetLevel(int n);

    // The action word of a button instance name: the text between its first and second
    // underscore, or to the end ("BTN_back_1" -> "back"); empty when it has no underscore.
    static std::string actionWord(std::string_view instanceName);
    // The level after stepping from `level` by `step` among levels 1..avail, wrapping around.
    static int steppedLevel(int avail, int level, int step);

    // ---- Members reached by name ----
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

    Bitmap* sky = nullptr;
    DisplayObject* _isMoving = nullptr;
    std::optional<AppState> _isNext;
    int loadlevel = 1;
    int step = 0;
    // The device screen's rectangle, the map picture, its bounds and the camera's step.
    const MapStage& stage() const { return stage_; }
    // The armed buttons (`Listeners`) and the last press (`BTN_rec`).
    ButtonSet& buttons() { return buttons_; }
    const ButtonSet& buttons() const { return buttons_; }

    // The named objects the package lacks, found by Register (empty when it has them all).
    const std::vector<std::string>& missing() const { return missing_; }
    bool setupDone() const { return setupDone_; }
    // The device screen's rectangle in stage units (the cull rectangle).
    Rect screenRect() const;

  private:
    void takeStage(std::unique_ptr<Container> stage);
    void findNamed();
    void buildMapStage(const SaveRecord& rec);
    void restSpeaker(bool music);
    void chooseNewestLevel(int avail);
    void stepLevel();
    void pressed(const std::string& word);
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
    ButtonSet buttons_;
    MapStage stage_;
    std::vector<std::string> missing_;
    std::vector<DisplayObject*> markers_;  // the page markers the stage holds
    bool setupDone_ = false;
    bool ended_ = false;
};

}  // namespace wh
