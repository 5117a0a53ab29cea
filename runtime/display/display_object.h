#pragma once
// The base of the display list: a node with a local transform, visibility, alpha and a name.

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/geometry.h"

namespace wh {

class Container;
struct ClipRegion;

// A press, move or release of one pointer (a touch point or the mouse), in stage coordinates.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    enum class Source { Mouse, Touch };  // a touch point or the mouse (also a finger acting as it)
    Kind kind = Kind::Down;
    Source source = Source::Mouse;
    int id = 0;  // touch point id; the mouse is id 0
    double stageX = 0;
    double stageY = 0;
};

class DisplayObject {
  public:
    DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;
    virtual ~DisplayObject() = default;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;  // a negative scale mirrors
    double scaleY = 1;
    double rotation = 0;  // degrees, clockwise as the stage's y axis points down
    double alpha = 1;
    bool visible = true;
    // When set, the object draws only inside this region (in its own coordinates), and its
    // bounds cover only what lies inside. Hit tests ignore it.
    std::shared_ptr<const ClipRegion> clip;
    // Pointer input reaches this object; others let presses fall through.
    bool takesPresses = false;
    bool handCursor = false;
    // Called by the input dispatcher for presses this object receives (and captured moves/ends).
    std::function<void(const PointerEvent&)> onPointer;

    Container* parent() const { return parent_; }
    // The top-most ancestor (the stage when the object is on it).
    const DisplayObject* root() const;

    // Scale, then rotate, then translate.
    Matrix localMatrix() const;
    // From this object's coordinates to its root's.
    Matrix concatenatedMatrix() const;
    // From this object's coordinates to `space`'s; nullptr means the root's.
    Matrix transformTo(const DisplayObject* space) const;

    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

    // Bounds of this object and all its descendants, hidden ones included, in `space`'s
    // coordinates (nullptr: the root's). Empty content gives {x of origin, y of origin, 0, 0}.
    Rect getBounds(const DisplayObject* space) const;
    // Whether a point in root coordinates is over this object: with shapeFlag false, inside the
    // bounds in root space; with it true, inside the filled outline of some shape or the box of
    // some bitmap or text field below this object. Visibility is ignored in both modes.
    bool hitTestPoint(double rootX, double rootY, bool shapeFlag) const;
    // Bounding-box overlap of the two objects in root coordinates (touching edges count). An
    // object without any content overlaps nothing and, in bounds mode, covers no point.
    bool hitTestObject(const DisplayObject& other) const;

    // Whether the object and all its ancestors are visible.
    bool isShownOnStage() const;

  protected:
    // Adds this object's own content (children excluded) to `out`, transformed by `m`.
    virtual void addOwnBounds(const Matrix& m, BoundsBuilder& out) const;
    // Whether a point in this object's coordinates lies on its own content (children excluded).
    virtual bool hitsOwnContent(Point local, bool shapeFlag) const;
    // Hooks for containers.
    virtual void addBoundsRecursive(const Matrix& m, BoundsBuilder& out) const;
    virtual bool hitRecursive(Point rootPoint, bool shapeFlag) const;
    // hitRecursive with this object's concatenated matrix already known, so that a walk down a
    // subtree builds each matrix once.
    virtual bool hitWithMatrix(const Matrix& concatenated, Point rootPoint, bool shapeFlag) const;
    // addBoundsRecursive limited to the object's clip region.
    void addClippedBounds(const Matrix& m, BoundsBuilder& out) const;
    // Bounds in `space` as getBounds gives them; false when there is no content at all.
    bool contentBounds(const DisplayObject* space, Rect& out) const;

  private:
    friend class Container;
    Container* parent_ = nullptr;
};

}  // namespace wh
