#pragma once
// Where the game's picture is on the desktop, for layers that put native views over it (the web
// views): a rectangle in stage units maps to window pixels and to screen pixels, following the
// window's scale, letterbox bars and position. The listener hears of every change (a resize,
// fullscreen on or off, a move), after the new geometry is in place.

#include <functional>
#include <utility>

#include "runtime/display/geometry.h"
#include "runtime/window/window_fit.h"

namespace wh {

struct WindowGeometry {
    Letterbox box;         // the frame in the window
    Point stageOffset;     // frame pixel of stage point (0, 0)
    Point screenPosition;  // screen pixel of the window's top-left content pixel

    Rect stageToWindow(const Rect& stage) const {
        return box.frameToWindow(
            Rect{stage.x + stageOffset.x, stage.y + stageOffset.y, stage.width, stage.height});
    }
    Rect stageToScreen(const Rect& stage) const {
        Rect r = stageToWindow(stage);
        r.x += screenPosition.x;
        r.y += screenPosition.y;
        return r;
    }
    Point windowToStage(double wx, double wy) const {
        const Point f = box.windowToFrame(wx, wy);
        return {f.x - stageOffset.x, f.y - stageOffset.y};
    }
    bool operator==(const WindowGeometry& o) const {
        return box == o.box && stageOffset.x == o.stageOffset.x &&
               stageOffset.y == o.stageOffset.y && screenPosition.x == o.screenPosition.x &&
               screenPosition.y == o.screenPosition.y;
    }
};

class WindowView {
  public:
    using Listener = std::function<void(const WindowGeometry&)>;
    virtual ~WindowView() = default;
    virtual const WindowGeometry& geometry() const = 0;
    // One listener at a time; an empty one stops the reports.
    virtual void setGeometryListener(Listener listener) = 0;
};

// Keeps a geometry and reports its changes; the hosts update it as their window changes.
class WindowViewState : public WindowView {
  public:
    const WindowGeometry& geometry() const override { return geometry_; }
    void setGeometryListener(Listener listener) override { listener_ = std::move(listener); }
    // Reports the new geometry when it differs from the one kept.
    void update(const WindowGeometry& g) {
        if (g == geometry_) return;
        geometry_ = g;
        if (listener_) listener_(geometry_);
    }

  private:
    WindowGeometry geometry_;
    Listener listener_;
};

}  // namespace wh
