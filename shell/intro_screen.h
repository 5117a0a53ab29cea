#pragma once
// The intro: the logo animation `logo` (library clip `LogoMov`) of the intro package, played as
// a flip-book. At its start every frame of the logo is drawn once into an opaque pixel image,
// each shown by a hidden bitmap placed where the logo stood; the logo itself is then dropped.
// Each tick hides one bitmap and shows the next, so nothing is drawn while the intro plays.
// With L captured frames the frame at index min(k, L - 1) shows after k ticks.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/loaded_screen.h"
#include "game/screen_registry.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/bitmap_data.h"
#include "runtime/display/clip.h"

namespace wh {

class IntroScreen : public IntroContract {
  public:
    // The instance name of the logo on the intro's stage.
    static constexpr const char* kLogoName = "logo";
    // The intro's length in ticks (two seconds at 32 frames a second).
    static constexpr int kTicks = 64;

    // An intro whose children are its stage content; the logo is the child named `logo`.
    IntroScreen() = default;
    ~IntroScreen() override;

    // Captures the logo's frames, shows the first one and sets "INTRO". Runs once; a second
    // call does nothing. Without a logo the intro shows nothing and only counts its ticks.
    void start() override;
    // One tick: the next captured frame replaces the shown one, the last one stays.
    void Engine() override;
    // Takes every bitmap off the display and releases its pixels. Safe to call again.
    void End() override;

    int xplace = 0;  // where every captured frame is placed (the logo's position, truncated)
    int yplace = 0;
    // The captured images and the bitmaps that show them, in the logo's frame order.
    const std::vector<std::shared_ptr<BitmapData>>& BMD() const { return bmd_; }
    const std::vector<Bitmap*>& BM() const { return bm_; }

  private:
    std::vector<std::shared_ptr<BitmapData>> bmd_;
    std::vector<Bitmap*> bm_;  // owned by this container as its children
    bool started_ = false;
};

// Makes the intro of a loaded package: its stage content, which must hold a clip named `logo`.
// Returns nullptr (after telling `report`, when given) when the package has no stage or no logo.
std::unique_ptr<IntroScreen> makeIntroScreen(Package& package,
                                             const std::function<void(const std::string&)>& report);

// Binds the manifest's screen class "IntroScreen" to makeIntroScreen. `report` (optional)
// receives a line naming what is missing when an intro package cannot make its screen.
void registerIntroScreen(ScreenRegistry& registry,
                         std::function<void(const std::string&)> report = {});

}  // namespace wh
