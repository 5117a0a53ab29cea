#pragma once
// `PrototypeMenuScreen`: the screen of the package "level_0", an older world-map menu. A map
// pans between three pages marked by placed markers; a level stepper shows the chosen level in
// two digits and a world indicator; buttons load the chosen level, open the maker's page and
// quit; a speaker switches the music. Its host writes the device geometry, the music flag and the
// highest unlocked level into its fields and acts on the states it sets.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "legacy/legacy_scene.h"
#include "legacy/legacy_screen.h"
#include "legacy/menu_classes.h"
#include "runtime/audio/audio.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/shape.h"
#include "scene/frame_cache.h"
#include "scene/symbol_library.h"

namespace wh {

class Random;

struct MenuServices {
    Random* random = nullptr;  // required: shuffles, start frames, turns
    FrameDrawer drawer;        // empty: the renderer's drawing
};

// A queued removal: the registry's name ("reg_", "reg_dynamic" or "reg_mobile") and the actor.
struct MenuGarbage {
    std::string arr;
    MenuActor* clp = nullptr;
};

// What a player sees of the old menu: the level shown and the stepper's top, the music switch,
// the digits and the world, the buttons, the map with its pages and bounds and the pan under way,
// and the button action waiting for its press play to end. Made on demand by view(), as a value:
// the numbers are those of the moment it is taken (take it again after a frame), the pointers
// reach the live objects read-only; nothing has to be kept in step with the screen.
struct PrototypeMenuView {
    int loadlevel = 1;  // the level shown
    int avail = 1;      // the highest level the stepper offers
    bool musicON = true;
    int step = 0;         // the level step the next frame makes (+1, -1 or 0)
    std::string recNext;  // the action of the last pressed button, until it is performed
    std::string game;     // the package path the load button chose

    const MenuButton* BTN_play = nullptr;
    const MenuButton* BTN_info = nullptr;
    const MenuButton* BTN_home = nullptr;
    const MenuButton* BTN_logo = nullptr;
    const MenuButton* BTN_load = nullptr;
    const MenuButton* BTN_back_1 = nullptr;
    const MenuButton* BTN_back_3 = nullptr;
    const MenuButton* BTN_plus = nullptr;
    const MenuButton* BTN_minus = nullptr;
    const MenuSpeaker* speaker = nullptr;
    const MenuNums* numA = nullptr;
    const MenuNums* numB = nullptr;
    const MenuWorld* worlds = nullptr;

    const Bitmap* map = nullptr;  // the map, at the very bottom; nullptr before Setup
    const DisplayObject* barrier = nullptr;
    const DisplayObject* marker_home = nullptr;
    const DisplayObject* marker_play = nullptr;
    const DisplayObject* marker_info = nullptr;
    const Shape* square = nullptr;  // the device screen, the cull rectangle
    int map_xmin = 0, map_xmax = 0, map_ymin = 0, map_ymax = 0;
    int xmap = 0;  // the pan's step per frame; 0 on both axes once the map stands
    int ymap = 0;
    const LegacyScene<MenuActor>* scene = nullptr;

    // The objects that take the player's presses and clicks, the speaker first.
    std::array<const MenuActor*, 10> inputObjects() const {
        return {speaker,    BTN_play, BTN_info, BTN_home, BTN_back_1,
                BTN_back_3, BTN_logo, BTN_load, BTN_plus, BTN_minus};
    }
};

class PrototypeMenuScreen : public LegacyScreen, public MenuHost {
  public:
    // `content`: the package's stage, whose children become the screen's. Its named objects must
    // be there (see missingInstances). The library must outlive the screen.
    PrototypeMenuScreen(std::unique_ptr<Container> content, SymbolLibrary& library,
                        LegacySoundSource sounds, MenuServices services);
    ~PrototypeMenuScreen() override;

    static std::vector<std::string> missingInstances(const Container& content);

    // What the host writes into the screen before its set-up; the screen checks none of it.
    struct HostFields {
        LegacyGeometry geometry;
        bool musicON = true;  // the music is on
        int avail = 1;        // the highest unlocked level, 1 or more
    };
    void writeHostFields(const HostFields& fields);

    PrototypeMenuView view() const;

    // ---- LegacyScreen ----
    void Register() override;
    void Render() override;
    void Setup() override;
    void Engine() override;
    void Pause() override;
    void Resume() override;
    void End() override;
    bool ready() const override { return setupDone_; }

    // This screen's scaling: place and size; its placing rounds a scaled speed up.
    static void scaleAroundPoint(DisplayObject& object, double factor);
    static void placeAroundPoint(DisplayObject& object, double factor, Point point);
    // The pan's step per frame towards a marker at (px, py): its twelfth at the factor, each
    // axis cut towards zero (MoveMapTo).
    struct MapStep {
        int xmap = 0;
        int ymap = 0;
    };
    static MapStep mapStepTo(int px, int py, double factor);

  private:
    // ---- navigation (prototype_menu_navigation.cpp) ----
    // A press or click on one of the nine buttons.
    void DoNext(MenuActor& button);
    void InitNext() override;
    void SetLevel(int n);
    void MoveMapTo(int px, int py);
    // A click on the speaker.
    void musicPlayer();

    void playButtonHit() override;

    FrameCache CacheElements(std::string_view symbol);
    // Whether a point of the screen's coordinates lies inside `barrier`'s drawn shape.
    bool inBarrier(double px, double py) const;
    // The buttons that take input once Setup has run, the speaker first.
    std::vector<MenuActor*> inputObjects() const;

    void findNamed();
    void listen();
    void deaf();
    // Engine's steps, in order.
    void levelStep();
    void turnWanderers();
    void scrollMap();
    void deferredRemoval();

    // ---- the host's fields (besides the geometry of LegacyScreen) ----
    bool musicON = true;
    int avail = 1;

    // ---- members ----
    std::shared_ptr<Sound> buttonHit;
    std::vector<MenuGarbage> reg_garbage;

    DisplayObject* barrier = nullptr;
    DisplayObject* marker_home = nullptr;
    DisplayObject* marker_play = nullptr;
    DisplayObject* marker_info = nullptr;
    MenuButton* BTN_play = nullptr;
    MenuButton* BTN_info = nullptr;
    MenuButton* BTN_home = nullptr;
    MenuButton* BTN_logo = nullptr;
    MenuButton* BTN_load = nullptr;
    MenuButton* BTN_back_1 = nullptr;
    MenuButton* BTN_back_3 = nullptr;
    MenuButton* BTN_plus = nullptr;
    MenuButton* BTN_minus = nullptr;
    MenuSpeaker* speaker = nullptr;
    MenuNums* numA = nullptr;
    MenuNums* numB = nullptr;
    MenuWorld* worlds = nullptr;

    Shape* square = nullptr;
    std::shared_ptr<BitmapData> map_bmd;
    Bitmap* map = nullptr;
    int map_xmin = 0, map_xmax = 0, map_ymin = 0, map_ymax = 0;
    int xmap = 0;
    int ymap = 0;
    Point zmap{0, 0};
    int step = 0;
    int loadlevel = 1;
    std::string recNext;
    std::string game;

    SymbolLibrary& library_;
    MenuServices services_;
    LegacyScene<MenuActor> scene_;
    DisplayObject* map_map_ = nullptr;
    bool setupDone_ = false;
};

}  // namespace wh
