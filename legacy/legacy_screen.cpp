/*
 * Centres a device-sized square and the walls on the design stage, at whole units.
 */
#include "legacy/legacy_screen.h"

#include "scene/placement.h"

namespace wh {

Shape* LegacyScreen::addScreenSquare() {
    auto rect = Shape::rectangle(0, 0, screenW, screenH, Paint::solid(0x00000000u));
    rect->name = "square";
    // Negative when the device is wider than the stage: 960 against 1000 gives -20.
    rect->x = roundHalfUp((stageW - screenW) * 0.5);
    rect->y = roundHalfUp((stageH - screenH) * 0.5);
    return addChildAt(std::move(rect), 0);
}

void LegacyScreen::centreWalls(DisplayObject& walls) {
    const Rect drawn = walls.getBounds(this);
    walls.x = roundHalfUp((stageW - drawn.width) * 0.5);
    walls.y = roundHalfUp((stageH - drawn.height) * 0.5);
    walls.visible = false;
}

}  // namespace wh
