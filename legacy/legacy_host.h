#pragma once
// The host of the legacy screens, which the shell never loads: it runs the old world-map menu
// ("ressources/level_0") and the prototype level ("ressources/level1") on their own. It writes
// their host fields (the device geometry, the control mode, the music flag and the highest
// unlocked level), reads their `APPSTATE` once a frame and acts on every state they set, calls
// Pause and Resume only once a screen is ready, plays the menu's music, and moves between the
// two screens: the menu's load opens the prototype level (the one level these screens can run
// without a save record, whatever number the menu chose), the prototype's home and go-on return
// to the menu, and quitting ends the game.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/control_mode.h"
#include "legacy/legacy_screen.h"
#include "legacy/prototype_level_screen.h"
#include "legacy/prototype_menu_screen.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"
#include "runtime/content/picture_loader.h"
#include "runtime/host/application.h"
#include "scene/frame_cache.h"

namespace wh {

struct LegacySetup {
    std::filesystem::path ressourcesRoot;    // the folder holding "level_0" and "level1"
    const ClassRegistry* classes = nullptr;  // required: with registerLegacyClasses
    bool musicON = true;                     // the music flag the menu starts with
    int avail = 62;                          // the highest level the menu offers (kept to 1..62)
    // "HOME_WEB": opens the maker's page; empty: the request is traced and nothing opens.
    std::function<void()> openMakerPage;
    FrameDrawer drawer;  // empty: the renderer's drawing
};

class LegacyHost : public Application {
  public:
    // The package paths of the two screens.
    static constexpr const char* kMenuPath = "ressources/level_0";
    static constexpr const char* kLevelPath = "ressources/level1";

    explicit LegacyHost(LegacySetup setup);
    ~LegacyHost() override;

    // Application
    void start(Runtime& runtime) override;
    void frame() override;
    void activate() override;
    void deactivate() override;

    // ---- what tests look at ----
    LegacyScreen* screen() const { return screen_; }
    PrototypeMenuScreen* menu() const { return dynamic_cast<PrototypeMenuScreen*>(screen_); }
    PrototypeLevelScreen* level() const { return dynamic_cast<PrototypeLevelScreen*>(screen_); }
    bool active() const { return active_; }
    bool musicPlaying() const { return musicChannel_ != 0; }
    bool musicON() const { return musicON_; }
    // The highest level the menu is handed.
    int avail() const { return avail_; }
    ControlMode control() const { return control_; }
    // The package path the menu's last load named (its `game`).
    const std::string& chosenGame() const { return chosenGame_; }
    // 0, or 1 when the menu's package could not be loaded.
    int exitCode() const { return exitCode_; }

  private:
    enum class Which { Menu, Level };
    void open(Which which);
    void leave();
    void quit(int code);
    void act(LegacyState state);
    void startMusic();
    void stopMusic();
    // The device geometry the screens are handed.
    LegacyGeometry geometry() const;
    void trace(const std::string& text) const;

    LegacySetup setup_;
    Runtime* rt_ = nullptr;
    int avail_ = 1;
    bool musicON_ = true;
    ControlMode control_ = ControlMode::keys;
    bool active_ = false;
    bool quitting_ = false;
    bool pictureFailed_ = false;
    int exitCode_ = 0;
    std::string chosenGame_;

    std::unique_ptr<Package> package_;
    std::unique_ptr<PackagePictureLoader> pictures_;
    LegacyScreen* screen_ = nullptr;  // on the stage, which owns it
    std::shared_ptr<Sound> music_;
    Channel musicChannel_ = 0;
};

}  // namespace wh
