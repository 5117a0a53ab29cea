#include "shell/intro_screen.h"

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/content/package.h"
#include "runtime/render/renderer.h"

namespace wh {

namespace {

// Captured images are whole pixels, fractions dropped. An empty frame still gets a 1x1 image,
// and a side is never larger than any screen the game runs on, so odd content cannot make the
// capture fail or eat the memory.
constexpr int kMaxSide = 4096;

int wholePixels(double v) {
    if (!(v >= 1)) return 1;  // also NaN
    if (v >= kMaxSide) return kMaxSide;
    return static_cast<int>(v);
}

// The logo's position as whole numbers (toward zero).
int wholeUnits(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 1e9) return 1000000000;
    if (v <= -1e9) return -1000000000;
    return static_cast<int>(v);
}

}  // namespace

IntroScreen::~IntroScreen() = default;

void IntroScreen::start() {
    if (started_) return;
    started_ = true;
    frames = kTicks;
    current = 0;

    Clip* logo = dynamic_cast<Clip*>(getChildByName(kLogoName));
    if (logo) {
        xplace = wholeUnits(logo->x);
        yplace = wholeUnits(logo->y);
        const int count = logo->totalFrames();
        bmd_.reserve(count);
        bm_.reserve(count);
        for (int f = 1; f <= count; ++f) {
            logo->gotoFrame(f);
            const Rect size = logo->getBounds(this);
            auto image = std::make_shared<BitmapData>(wholePixels(size.width),
                                                      wholePixels(size.height), false, 0xFF000000);
            // The logo's own origin at the image's top-left corner, unscaled.
            draw(*image, *logo, Matrix{}, false);
            auto shown = std::make_unique<Bitmap>(image);
            shown->x = xplace;
            shown->y = yplace;
            shown->visible = false;
            bm_.push_back(addChild(std::move(shown)));
            bmd_.push_back(std::move(image));
        }
        removeChild(logo);  // dropped here
    }
    if (!bm_.empty()) bm_.front()->visible = true;
    APPSTATE = AppState::INTRO;
}

void IntroScreen::Engine() {
    const int last = static_cast<int>(bm_.size()) - 1;
    if (current >= 0 && current < last) {
        bm_[current]->visible = false;
        ++current;
        bm_[current]->visible = true;
    } else {
        ++current;
    }
}

void IntroScreen::End() {
    for (size_t i = 0; i < bm_.size(); ++i) {
        removeChild(bm_[i]);  // dropped here
        if (bmd_[i]) bmd_[i]->dispose();
    }
    bm_.clear();
    bmd_.clear();
}

std::unique_ptr<IntroScreen> makeIntroScreen(
    Package& package, const std::function<void(const std::string&)>& report) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<IntroScreen> {
        if (report) report("intro \"" + package.name() + "\": " + why);
        return nullptr;
    };
    std::vector<ContentError> errors;
    std::unique_ptr<Container> stage = package.library().createStage(errors);
    for (const ContentError& e : errors) {
        if (report) report("intro \"" + package.name() + "\": " + e.text());
    }
    if (!stage) return fail("the package has no stage");

    auto intro = std::make_unique<IntroScreen>();
    while (stage->numChildren() > 0) intro->addChild(stage->removeChildAt(0));
    if (!dynamic_cast<Clip*>(intro->getChildByName(IntroScreen::kLogoName))) {
        return fail(std::string("the stage has no clip named \"") + IntroScreen::kLogoName + "\"");
    }
    return intro;
}

void registerIntroScreen(ScreenRegistry& registry, std::function<void(const std::string&)> report) {
    registry.add("IntroScreen", [report = std::move(report)](Package& package) {
        return std::unique_ptr<LoadedScreen>(makeIntroScreen(package, report));
    });
}

}  // namespace wh
