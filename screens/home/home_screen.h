#pragma once
// The home screen: the game's menu on a map larger than the device screen. Four pages lie on the
// map (home, level selection, information, social), each marked at its top-left corner by an
// invisible marker; a camera eases the map until the chosen page's marker sits at the device
// screen's top-left corner. Buttons, digit strips and the music speaker stand on the map and pan
// with it; the home dog, sheep and storm clouds wander over it and turn at its `barrier` shape.
//
// The screen asks the shell for work only through APPSTATE and the shared save record:
// "HOME_LOAD" (with `game`), "HOME_EXIT", "HOME_RESET", "MUSIC_SET" and the web states. Its own
// members are its own: what it shows is read through view(), and it is changed only by input
// (presses on its buttons and speaker) and by the screen contract.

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

// What a player sees of the home screen: the page the camera stands on or pans to, the chosen
// level with its number, clock and score, the total score, the music switch and the buttons that
// take presses. Tests, tools and benchmarks read the screen only through it, and change it only
// through input and the screen contract.
//
// It is a value made afresh at each call of view(): its numbers and lists are copies taken then,
// so nothing can be changed through them and nothing has to be kept up to date beside the
// screen's own fields; its pointers are const and point at the screen's own display objects,
// which go on moving as frames run. A reader takes a new one after each frame.
struct HomeView {
    bool setupDone = false;  // Setup has run: the menu takes presses
    // The scene's registries and frame cache (null before the first frame), and the stage: the
    // device screen's rectangle, the map picture, its bounds and the camera's step.
    const Scene* scene = nullptr;
    const MapStage* stage = nullptr;
    Rect screenRect;  // the device screen's rectangle in stage units (the cull rectangle)
    const Bitmap* sky = nullptr;
    const Clip* map_map = nullptr;  // the map art, until Setup draws it into the map picture
    const DisplayObject* barrier = nullptr;

    // The pages' top-left corners and the web panel's (`marker_book`); they ride on the map.
    const DisplayObject* marker_home = nullptr;
    const DisplayObject* marker_play = nullptr;
    const DisplayObject* marker_info = nullptr;
    const DisplayObject* marker_score = nullptr;
    const DisplayObject* marker_book = nullptr;
    // The marker the camera pans to (null while it stands), and the state asked for when it
    // arrives (the maker's web page).
    const DisplayObject* _isMoving = nullptr;
    std::optional<AppState> _isNext;

    // The chosen level and the strips that show its number, clock and score; the total score.
    int loadlevel = 1;
    const Actor* numA = nullptr;
    const Actor* numB = nullptr;
    std::vector<const Actor*> clock;  // clock0 .. clock3
    std::vector<const Actor*> score;  // score0 .. score3
    std::vector<const Actor*> total;  // total0 .. total5

    // The buttons, page by page, and the music switch (null where the package lacks one).
    const Actor* BTN_play = nullptr;
    const Actor* BTN_info = nullptr;
    const Actor* BTN_home = nullptr;
    const Actor* BTN_load = nullptr;
    const Actor* BTN_plus = nullptr;
    const Actor* BTN_minus = nullptr;
    const Actor* BTN_back_1 = nullptr;
    const Actor* BTN_book = nullptr;
    const Actor* BTN_return = nullptr;
    const Actor* BTN_score = nullptr;
    const Actor* BTN_invite = nullptr;
    const Actor* BTN_logo = nullptr;
    const Actor* BTN_reset = nullptr;
    const Actor* BTN_back_3 = nullptr;
    const Actor* speaker = nullptr;
    // The armed buttons in their order (`Listeners`), and the action word of the last press
    // that no release has acted on yet (`BTN_rec`).
    std::vector<const Actor*> Listeners;
    std::optional<std::string> BTN_rec;
};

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

    // The action word of a button instance name: the text between its first and second
    // underscore, or to the end ("BTN_back_1" -> "back"); empty when it has no underscore.
    static std::string actionWord(std::string_view instanceName);
    // The level after stepping from `level` by `step` among levels 1..avail, wrapping around.
    static int steppedLevel(int avail, int level, int step);

    // What a player sees now.
    HomeView view() const;
    // The named objects the package lacks, found by Register (empty when it has them all).
    const std::vector<std::string>& missing() const { return missing_; }

    // For tests: aims the camera at one of the screen's markers with `next` pending, wherever
    // the camera stands, as the logo's release does with the social page; a pan that no button
    // starts (to a page the camera already stands at). Another object is ignored.
    void forTestPanTo(const DisplayObject* marker, std::optional<AppState> next);

  private:
    // ---- The menu ----
    // Makes the marker the camera's target; the pan runs in the following Engine calls.
    void moveTo(DisplayObject* marker);
    // The speaker's press handler.
    void musicPlayer();
    // Shows level n's number, clock and score.
    void SetLevel(int n);
    Rect screenRect() const;

    void takeStage(std::unique_ptr<Container> stage);
    void findNamed();
    void buildMapStage(const SaveRecord& rec);
    void restSpeaker(bool music);
    void chooseNewestLevel(int avail);
    void stepLevel();
    void pressed(const std::string& word);
    void armSpeaker(bool on);
    // Writes the web panel's rectangle into the record's `view`.
    void writePanelRect();
    void turnWanderers();
    void panCamera();
    std::vector<Actor*> levelPage() const;
    std::vector<Actor*> homePage() const;
    std::vector<Actor*> socialPage() const;
    std::vector<Actor*> infoPage() const;

    // ---- The screen's members ----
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

    std::unique_ptr<SymbolLibrary> symbols_;
    std::shared_ptr<BitmapData> skyTile_;
    std::unique_ptr<Random> ownRandom_;
    Random* random_ = nullptr;
    FrameDrawer drawer_;
    ButtonSet buttons_;  // the armed buttons (`Listeners`) and the last press (`BTN_rec`)
    MapStage stage_;
    std::vector<std::string> missing_;
    std::vector<DisplayObject*> markers_;  // the page markers the stage holds
    bool setupDone_ = false;
    bool ended_ = false;
};

}  // namespace wh
