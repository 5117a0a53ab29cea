#pragma once
// Legacy screens made from content built in code, so that a test can place walls, actors and
// pictures exactly where its case needs them: a library of set symbols with a chosen number of
// frames, pictures that initialise when the test says, sounds that are only recorded, and the
// prototype field and the old menu put together from plans.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "legacy/menu_classes.h"
#include "legacy/proto_classes.h"
#include "legacy/proto_panels.h"
#include "legacy/prototype_level_screen.h"
#include "legacy/prototype_menu_screen.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/picture_loader.h"
#include "runtime/device/clock.h"
#include "runtime/device/trace.h"
#include "runtime/display/shape.h"
#include "runtime/input/input.h"
#include "scene/symbol_library.h"

namespace wh::test {

inline std::unique_ptr<Shape> box(double x, double y, double w, double h, const char* name = "") {
    auto s = Shape::rectangle(x, y, w, h, Paint::solid(0xFF808080));
    s->name = name;
    return s;
}

// Set symbols by name: each a clip whose child `clip` has the given number of frames, each a
// 10 x 10 square about the origin.
class CodeLibrary : public SymbolLibrary {
  public:
    void add(const std::string& name, int frames) { frames_[name] = frames; }
    bool exists(std::string_view name) const override {
        return frames_.count(std::string(name)) > 0;
    }
    std::unique_ptr<Clip> createClip(std::string_view name) override {
        auto it = frames_.find(std::string(name));
        if (it == frames_.end()) return nullptr;
        auto instance = std::make_unique<Clip>();
        auto frames = std::make_unique<Clip>();
        frames->name = "clip";
        for (int i = 0; i < it->second; ++i) {
            Clip::FrameContent content;
            content.push_back(box(-5, -5, 10, 10));
            frames->addFrame(std::move(content));
        }
        instance->addChild(std::move(frames));
        return instance;
    }

  private:
    std::map<std::string, int> frames_;
};

// The frame cache draws nothing (the tests look at bitmaps' places and counts, not pixels).
inline FrameDrawer noDrawing() {
    return [](BitmapData&, const DisplayObject&, const Matrix&, bool) {};
}

// Pictures the test initialises itself.
class HeldPictures : public PictureLoader {
  public:
    std::shared_ptr<Picture> load(std::string_view relative) override {
        asked.emplace_back(relative);
        last = std::make_shared<Picture>();
        return last;
    }
    void finish(int width, int height) {
        if (last) last->initialise(std::make_shared<BitmapData>(width, height, false));
    }
    std::vector<std::string> asked;
    std::shared_ptr<Picture> last;
};

// Library sounds that only the recording output hears.
class Sounds {
  public:
    LegacySoundSource source() {
        return [this](std::string_view name) {
            struct Sample : SoundSample {
                explicit Sample(std::string n) : name_(std::move(n)) {}
                const std::string& name() const override { return name_; }
                std::string name_;
            };
            return std::make_shared<Sound>(audio, std::make_shared<Sample>(std::string(name)));
        };
    }
    // The names of the sounds played once, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> out;
        for (const auto& e : audio.events())
            if (e.kind == RecordingAudio::Event::Kind::Play) out.push_back(e.sound);
        return out;
    }
    RecordingAudio audio;
};

// The geometry of a 480 x 320 device, or of one `factor` times as large.
inline LegacyGeometry deviceAt(double factor) {
    LegacyGeometry g;
    g.screenW = static_cast<int>(480 * factor);
    g.screenH = static_cast<int>(320 * factor);
    g.scales = factor;
    return g;
}

// A mouse press and release in the middle of the object's visible content.
inline void click(Input& input, const DisplayObject& object) {
    const Rect b = object.getBounds(nullptr);
    input.dispatchMouse(MouseKind::Down, b.x + b.width / 2, b.y + b.height / 2);
    input.dispatchMouse(MouseKind::Up, b.x + b.width / 2, b.y + b.height / 2);
}

// ---- the prototype field ----

// Field units: the field is 960 x 640 with a 40-unit rim of walls; at factor 1 its point
// (mx, my) is the stage point (mx - 240, my - 160).
struct FieldPlan {
    std::vector<Rect> walls;  // inside walls, besides the rim
    Point hero{480, 320};
    std::vector<Point> sheep;
    std::vector<Point> coins;
    std::vector<Point> wolves;
    int heroFrames = 6;
    int contactFrames = 3;
};

inline Point stageOfField(Point p) {
    return {p.x - 240, p.y - 160};
}

template <class T>
T* placeActor(Container& content, Point field, const char* name = "", bool hitArea = true) {
    auto actor = std::make_unique<T>();
    actor->name = name;
    const Point p = stageOfField(field);
    actor->x = p.x;
    actor->y = p.y;
    if (hitArea) actor->addChild(box(-10, -10, 20, 20, "barrier"));
    return content.addChild(std::move(actor));
}

// The panel of options, win and loss: three frames and its four buttons, hanging from its origin.
inline std::unique_ptr<ProtoMultiPanel> multiPanel() {
    auto multi = std::make_unique<ProtoMultiPanel>();
    multi->name = "scr_multi";
    for (int i = 0; i < 3; ++i) {
        Clip::FrameContent frame;
        frame.push_back(box(-400, 60, 320, 200));
        multi->addFrame(std::move(frame));
    }
    const char* buttons[] = {"home_btn", "replay_btn", "quit_btn", "multi_btn"};
    for (int i = 0; i < 4; ++i) multi->addChild(box(-380 + 80 * i, 220, 40, 30, buttons[i]));
    multi->x = 480;
    return multi;
}

inline std::unique_ptr<Container> fieldContent(const FieldPlan& plan) {
    auto content = std::make_unique<Container>();
    auto walls = std::make_unique<Container>();
    walls->name = "barrier";
    walls->addChild(box(0, 0, 960, 40));
    walls->addChild(box(0, 600, 960, 40));
    walls->addChild(box(0, 0, 40, 640));
    walls->addChild(box(920, 0, 40, 640));
    for (const Rect& r : plan.walls) walls->addChild(box(r.x, r.y, r.width, r.height));
    const Point corner = stageOfField({0, 0});
    walls->x = corner.x;
    walls->y = corner.y;
    content->addChild(std::move(walls));
    for (Point p : plan.coins) placeActor<ProtoCoin>(*content, p);
    for (Point p : plan.sheep) placeActor<ProtoSheep>(*content, p);
    for (Point p : plan.wolves) placeActor<ProtoWolf>(*content, p);
    placeActor<ProtoHero>(*content, plan.hero, "hero");
    placeActor<ProtoDpad>(*content, {480, 320}, "dpad", false);
    placeActor<ProtoGear>(*content, {274, 190}, "gear", false);
    placeActor<ProtoAction>(*content, {680, 440}, "action", false);
    auto begin = std::make_unique<ProtoBeginPanel>();
    begin->name = "scr_begin";
    begin->addChild(box(-300, 200, 120, 40, "btn"));
    begin->x = 480;
    content->addChild(std::move(begin));
    content->addChild(multiPanel());
    return content;
}

// A field on which the panel of `choice` opens: the win when one sheep of nine is collected, the
// loss when one coin of eleven is; the sheep and the coin stand on the hero, the others far from
// it. (The options panel opens from the gear button on any field.)
inline FieldPlan planThatOpens(PanelChoice choice) {
    FieldPlan plan;
    for (int i = 0; i < 9; ++i) {
        const bool touched = choice == PanelChoice::win && i == 0;
        plan.sheep.push_back(touched ? plan.hero : Point{100.0 + 60 * i, 100});
    }
    for (int i = 0; i < 11; ++i) {
        const bool touched = choice == PanelChoice::loose && i == 0;
        plan.coins.push_back(touched ? plan.hero : Point{100.0 + 60 * i, 560});
    }
    return plan;
}

inline void addFieldSets(CodeLibrary& library, const FieldPlan& plan) {
    for (const char* key : {"D", "U", "UL", "DL"})
        library.add(std::string("Hero_") + key, plan.heroFrames);
    for (const char* prefix : {"Sheep_", "Wolf_"}) library.add(std::string(prefix) + "DL", 2);
    library.add("Coin_D", 2);
    for (const char* prefix : {"Sheep_", "Wolf_", "Coin_"})
        library.add(std::string(prefix) + "A", plan.contactFrames);
    library.add("Action_D", 3);
    library.add("Gear_D", 1);
    library.add("Dpad_D", 1);
}

// The prototype field on a 480 x 320 device (or one `factor` times as large), set up and started:
// Register, Render, Setup, the picture (960 x 640) initialised, the start panel's button
// clicked.
struct Field {
    explicit Field(const FieldPlan& fieldPlan, ControlMode mode = ControlMode::keys,
                   bool started = true, double factor = 1)
        : plan(fieldPlan) {
        random.setFallback(0);
        input.setStage(&stage);
        input.setTouchPointMode(mode == ControlMode::touch);
        addFieldSets(library, plan);
        ProtoServices services;
        services.random = &random;
        services.input = &input;
        services.pictures = &pictures;
        services.trace = &trace;
        services.drawer = noDrawing();
        auto made = std::make_unique<PrototypeLevelScreen>(fieldContent(plan), library,
                                                           sounds.source(), services);
        made->writeHostFields({deviceAt(factor), mode});
        screen = stage.addChild(std::move(made));
        if (started) start();
    }
    ~Field() {
        if (screen) screen->End();
    }
    PrototypeLevelView view() const { return screen->view(); }
    void setUp() {
        screen->Register();
        screen->Render();
        screen->Setup();
        pictures.finish(960, 640);
    }
    void pressStart() { press(*view().scr_begin->btn()); }
    void start() {
        setUp();
        pressStart();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) screen->Engine();
    }
    void press(const DisplayObject& object) { click(input, object); }
    // Opens the panel of `choice`: the options from the gear button; the win or the loss by
    // play on a field of planThatOpens.
    void open(PanelChoice choice) {
        if (choice == PanelChoice::options) return press(*view().gear);
        for (int i = 0; i < 10 && !view().scr_multi->visible; ++i) frames(1);
    }
    template <class T>
    std::vector<const T*> actors() const {
        std::vector<const T*> out;
        for (int i = 0; i < screen->numChildren(); ++i)
            if (auto* a = dynamic_cast<const T*>(screen->childAt(i))) out.push_back(a);
        return out;
    }
    Point mapAt() const { return {view().mapBitmap->x, view().mapBitmap->y}; }

    FieldPlan plan;
    ScriptedRandom random;
    Input input;
    Container stage;
    CodeLibrary library;
    Sounds sounds;
    CapturingTrace trace;
    HeldPictures pictures;
    PrototypeLevelScreen* screen = nullptr;
};

// ---- the old menu ----

// Map units: the map is 960 x 640; at factor 1 its point (mx, my) is the stage point
// (mx - 240, my - 160). The buttons stand on the home page (BTN_play, BTN_info, BTN_home), the
// level page (BTN_minus, BTN_plus, BTN_load, BTN_back_1, the digits and the world) and the info
// page (BTN_logo, BTN_back_3); the dog wanders on the fourth page.
struct MenuPlan {
    int buttonFrames = 4;
    int smallButtonFrames = 4;
    Point dog{760, 480};
    Point homeMarker{-8, -8};
    Point playMarker{968, -8};
    Point infoMarker{-8, 648};
};

inline std::unique_ptr<Container> menuContent(const MenuPlan& plan) {
    auto content = std::make_unique<Container>();
    auto map = std::make_unique<Container>();
    map->name = "map_map";
    map->addChild(box(0, 0, 960, 640));
    map->x = -240;
    map->y = -160;
    content->addChild(std::move(map));
    auto walls = std::make_unique<Container>();
    walls->name = "barrier";
    walls->addChild(box(0, 0, 960, 20));
    walls->addChild(box(0, 620, 960, 20));
    walls->addChild(box(0, 0, 20, 640));
    walls->addChild(box(940, 0, 20, 640));
    walls->x = -240;
    walls->y = -160;
    content->addChild(std::move(walls));
    for (auto [name, at] :
         {std::pair{"marker_home", plan.homeMarker}, std::pair{"marker_play", plan.playMarker},
          std::pair{"marker_info", plan.infoMarker}}) {
        auto marker = std::make_unique<Clip>();
        marker->name = name;
        const Point p = stageOfField(at);
        marker->x = p.x;
        marker->y = p.y;
        content->addChild(std::move(marker));
    }
    placeActor<MenuLarge>(*content, {240, 190}, "BTN_play");
    placeActor<MenuMedium>(*content, {130, 260}, "BTN_info");
    placeActor<MenuMedium>(*content, {350, 260}, "BTN_home");
    placeActor<MenuSmall>(*content, {650, 120}, "BTN_minus");
    placeActor<MenuSmall>(*content, {790, 120}, "BTN_plus");
    placeActor<MenuLarge>(*content, {720, 270}, "BTN_load");
    placeActor<MenuBack>(*content, {520, 280}, "BTN_back_1");
    placeActor<MenuLogo>(*content, {240, 550}, "BTN_logo");
    placeActor<MenuBack>(*content, {40, 600}, "BTN_back_3");
    placeActor<MenuSpeaker>(*content, {440, 40}, "speaker");
    placeActor<MenuNums>(*content, {706, 120}, "numA", false);
    placeActor<MenuNums>(*content, {734, 120}, "numB", false);
    placeActor<MenuWorld>(*content, {720, 180}, "worlds", false);
    placeActor<MenuDog>(*content, plan.dog);
    return content;
}

inline void addMenuSets(CodeLibrary& library, const MenuPlan& plan) {
    for (const char* prefix : {"Large_", "Medium_", "Back_", "Logo_"})
        library.add(std::string(prefix) + "D", plan.buttonFrames);
    library.add("Small_D", plan.smallButtonFrames);
    library.add("Speaker_DL", 4);
    library.add("Nums_D", 10);
    library.add("World_D", 2);
    library.add("Dog1_DL", 6);
    library.add("Dog1_UL", 6);
}

// The old menu on a 480 x 320 device, set up: it pans to the home page.
struct Menu {
    explicit Menu(const MenuPlan& menuPlan = {}, int avail = 12, bool musicON = true,
                  double factor = 1)
        : plan(menuPlan) {
        random.setFallback(0);
        input.setStage(&stage);
        addMenuSets(library, plan);
        MenuServices services;
        services.random = &random;
        services.drawer = noDrawing();
        auto made = std::make_unique<PrototypeMenuScreen>(menuContent(plan), library,
                                                          sounds.source(), services);
        made->writeHostFields({deviceAt(factor), musicON, avail});
        screen = stage.addChild(std::move(made));
        screen->Register();
        screen->Render();
        screen->Setup();
    }
    ~Menu() {
        if (screen) screen->End();
    }
    PrototypeMenuView view() const { return screen->view(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) screen->Engine();
    }
    // Frames until the pan has stopped on both axes (at most `limit`).
    int settle(int limit = 200) {
        int n = 0;
        while ((view().xmap || view().ymap) && n < limit) {
            screen->Engine();
            ++n;
        }
        return n;
    }
    // Frames until no button plays any more (their first plays and presses have run back).
    void quiet(int limit = 40) {
        for (int i = 0; i < limit; ++i) screen->Engine();
    }
    // A click on a button (or the speaker) where its frame shows.
    void click(const MenuActor& button) {
        ASSERT_NE(button.visual, nullptr) << button.name;
        test::click(input, *button.visual);
    }
    // From the home page, a click on `button` and the pan it starts, until every button on the
    // page it leads to has played its first play.
    void goVia(const MenuActor& button) {
        quiet();
        click(button);
        quiet();
        settle();
        quiet();
    }
    // The element of its list a still actor shows, -1 when none.
    static int shown(const MenuActor& a) {
        if (!a.visual || !a.zstp) return -1;
        for (size_t i = 0; i < a.zstp->size(); ++i)
            if ((*a.zstp)[i] == a.visual) return static_cast<int>(i);
        return -1;
    }

    MenuPlan plan;
    ScriptedRandom random;
    Input input;
    Container stage;
    CodeLibrary library;
    Sounds sounds;
    PrototypeMenuScreen* screen = nullptr;
};

}  // namespace wh::test
