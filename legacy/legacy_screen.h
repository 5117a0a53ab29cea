#pragma once
// What the two legacy screens share with the host that runs them: the screen state it reads once
// a frame, the device geometry it writes into the screen before the set-up, and the operations it
// calls. The screens have no save record: their host writes what they read into their fields.

#include <functional>
#include <memory>
#include <string_view>

#include "legacy/legacy_state.h"
#include "runtime/audio/audio.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage_size.h"

namespace wh {

// Makes a library sound by name; nullptr when the library has none.
using LegacySoundSource = std::function<std::shared_ptr<Sound>(std::string_view name)>;

// The device geometry a host writes into a legacy screen before its set-up: the design stage,
// its centre, the device screen in landscape and the display factor (screenH over the design
// height).
struct LegacyGeometry {
    int stageW = kStageWidth;
    int stageH = kStageHeight;
    int centerX = kStageWidth / 2;
    int centerY = kStageHeight / 2;
    int screenW = kStageWidth;
    int screenH = kStageHeight;
    double scales = 1;
};

// The geometry is the screen's own: its fields keep their names (`stageW`, `scales`, ...) for the
// screen's code, and only the host writes them, through the screen's writeHostFields.
class LegacyScreen : public Container, protected LegacyGeometry {
  public:
    // The state the host reads once a frame and, on the states that ask it to act, writes back.
    LegacyState APPSTATE = LegacyState::None;

    // The geometry the host wrote (each screen's writeHostFields).
    LegacyGeometry geometry() const { return *this; }

    // The set-up phases, one a frame, each setting the state that asks for the next.
    virtual void Register() = 0;
    virtual void Render() = 0;
    virtual void Setup() = 0;
    // One frame, while the state is "GAME_PLAY".
    virtual void Engine() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Releases everything before the host unloads the package.
    virtual void End() = 0;
    // Whether the screen has come far enough for the host to call Pause and Resume (and to show
    // it): a pause during the set-up would replace the state that asks for the next phase.
    virtual bool ready() const = 0;

  protected:
    void writeGeometry(const LegacyGeometry& geometry) {
        static_cast<LegacyGeometry&>(*this) = geometry;
    }

    // The device screen's rectangle in stage units, transparent, added at the bottom of the
    // screen: the cull rectangle (and the prototype's touch surface), named "square".
    Shape* addScreenSquare();
    // Puts the walls (already scaled) on the stage's centre as though their origin were their
    // drawing's top-left corner, and hides them.
    void centreWalls(DisplayObject& walls);
};

}  // namespace wh
