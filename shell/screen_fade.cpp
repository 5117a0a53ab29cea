/*
 * Covers a screen change by moving one curtain between two owners: curtain_ holds it while idle,
 * the display while a fade runs. A Transition call puts it on top and sets the direction, then
 * Transition_Render() moves the opacity until an end is reached and takes it back. start() and
 * buildCurtain() must both have run before the first fade.
 */
#include "shell/screen_fade.h"

#include <cmath>
#include <utility>

#include "runtime/display/stage_size.h"

namespace wh {

namespace {

constexpr const char* kStatusInitial = "loading";

// Nearest whole unit, a half rounded upwards (-160.5 becomes -160).
double rounded(double v) {
    return std::floor(v + 0.5);
}

}  // namespace

void ScreenFade::start(Container& display, std::unique_ptr<TextField> statusLine) {
    display_ = &display;
    std::unique_ptr<TextField> output = std::move(statusLine);
    if (!output) {
        output = std::make_unique<TextField>();
        output->text = kStatusInitial;
        output->format.size = 14;
        output->format.color = 0xFFFFFFFF;
        output->format.align = TextAlign::Center;
        output->width = kStageWidth;
        output->height = 24;
        output->x = 0;
        output->y = kStageHeight * 0.5 - 12;
    }
    output->name = "output";
    output->visible = true;
    output_ = display_->addChild(std::move(output));
}

void ScreenFade::buildCurtain(const SaveRecord& mydat) {
    curtain_ = Shape::rectangle(0, 0, mydat.screenW, mydat.screenH, Paint::solid(0xFF000000));
    curtain_->name = "blinds";
    // Negative when the screen is wider than the stage: 640 and 961 give -160.5, rounded to -160.
    curtain_->x = rounded((mydat.stageW - mydat.screenW) / 2.0);
    curtain_->y = rounded((mydat.stageH - mydat.screenH) / 2.0);
}

void ScreenFade::curtainOnTop() {
    if (!curtainOnDisplay_) curtainOnDisplay_ = display_->addChild(std::move(curtain_));
    display_->setChildIndex(curtainOnDisplay_, display_->numChildren() - 1);
    curtainOnDisplay_->alpha = tenths_ / 10.0;
}

void ScreenFade::curtainOff() {
    if (!curtainOnDisplay_) return;
    std::unique_ptr<DisplayObject> taken = display_->removeChild(curtainOnDisplay_);
    // The cast holds because only the Shape from curtain_ is ever stored in curtainOnDisplay_;
    // release() hands ownership back without destroying it.
    curtain_.reset(static_cast<Shape*>(taken.release()));
    curtainOnDisplay_ = nullptr;
}

void ScreenFade::Transition_Cloud() {
    ready_ = false;
    tenths_ = 0;
    increment_ = +1;
    curtainOnTop();
    fading_ = true;
}

void ScreenFade::Transition_Clear() {
    ready_ = false;
    output_->visible = false;
    output_->text.clear();
    tenths_ = 10;
    increment_ = -1;
    curtainOnTop();
    fading_ = true;
}

ScreenFade::Ended ScreenFade::Transition_Render() {
    if (!fading_) return Ended::Nothing;
    tenths_ += increment_;
    if (curtainOnDisplay_) curtainOnDisplay_->alpha = tenths_ / 10.0;
    if (tenths_ < 10 && tenths_ > 0) return Ended::Nothing;
    fading_ = false;
    curtainOff();
    ready_ = true;
    if (increment_ > 0) {
        // The curtain is already off, so the last index puts the status line above all that
        // remains. Nothing hides the old screen now: the caller must clear it on this return.
        display_->setChildIndex(output_, display_->numChildren() - 1);
        output_->visible = true;
        return Ended::FadeOut;
    }
    output_->text.clear();
    output_->visible = false;
    return Ended::FadeIn;
}

}  // namespace wh
