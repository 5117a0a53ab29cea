#pragma once
// A small animated stage drawn the same way by the window host and the headless host, so their
// pictures of the same frame can be compared.

#include <cmath>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/host/application.h"

namespace wh::testing {

class ShotApp : public Application {
  public:
    void start(Runtime& rt) override {
        rt.stage.addChild(Shape::rectangle(0, 0, 480, 320, Paint::solid(0xFF9FD3F0)));
        rt.stage.addChild(Shape::rectangle(0, 200, 480, 120, Paint::solid(0xFF7CBF5A)));
        auto sheep = std::make_unique<Shape>();
        ShapeItem body;
        body.fill = Paint::solid(0xFFF7F4EA);
        body.stroke = Paint::solid(0xFF6D6459);
        body.strokeWidth = 1.5;
        // An ellipse from four cubic arcs: anti-aliased edges make the comparison meaningful.
        const double k = 0.5523, rx = 22, ry = 14;
        body.path.moveTo(rx, 0);
        body.path.cubicTo(rx, k * ry, k * rx, ry, 0, ry);
        body.path.cubicTo(-k * rx, ry, -rx, k * ry, -rx, 0);
        body.path.cubicTo(-rx, -k * ry, -k * rx, -ry, 0, -ry);
        body.path.cubicTo(k * rx, -ry, rx, -k * ry, rx, 0);
        body.path.close();
        sheep->items.push_back(body);
        sheep->y = 190;
        sheep_ = rt.stage.addChild(std::move(sheep));
    }
    // Walks the sheep right and turns it a little every tick.
    void frame() override {
        ++ticks_;
        sheep_->x = 40 + 7.5 * ticks_;
        sheep_->rotation = 3.0 * ticks_;
    }
    void activate() override {}
    void deactivate() override {}

  private:
    Shape* sheep_ = nullptr;
    int ticks_ = 0;
};

}  // namespace wh::testing
