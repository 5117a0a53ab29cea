/*
 * Places a node in its tree and answers where it is, how far it reaches and what it covers.
 * Matrices are built from the node up to its root, and the bounds and hit queries start from them.
 * The queries then go through virtual hooks, which do nothing here beyond the node's own content,
 * so derived classes supply content and descend to children. Nothing is cached, so a changed
 * position or scale counts at the next call.
 */
#include "runtime/display/display_object.h"

#include <algorithm>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"

namespace wh {

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* node = this;
    while (node->parent_ != nullptr) node = node->parent_;
    return node;
}

Matrix DisplayObject::localMatrix() const {
    // Most objects never turn: their matrix is the scale and the place, with no products.
    if (rotation == 0) return {scaleX, 0, 0, scaleY, x, y};
    // The rightmost factor acts first. With scaleX 2, rotation 90 and x 10, the point (1, 0)
    // becomes (2, 0), then (0, 2), then (10, 2).
    return Matrix::translation(x, y) * Matrix::rotationDegrees(rotation) *
           Matrix::scaling(scaleX, scaleY);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor goes on the left because it applies after everything below it; the root's own
    // local matrix is included.
    for (const DisplayObject* p = parent_; p != nullptr; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Matrix DisplayObject::transformTo(const DisplayObject* space) const {
    if (space == nullptr) return concatenatedMatrix();
    // This is more than a shortcut: at zero scale the inverse below falls back to the identity,
    // and the product would not cancel out.
    if (space == this) return {};
    return space->concatenatedMatrix().inverted() * concatenatedMatrix();
}

bool DisplayObject::contentBounds(const DisplayObject* space, Rect& out) const {
    Matrix m = transformTo(space);
    BoundsBuilder bb;
    addClippedBounds(m, bb);
    if (!bb.any) {
        // The origin is filled in even on failure, because getBounds ignores the result and
        // returns this rectangle.
        Point origin = m.apply({0, 0});
        out = {origin.x, origin.y, 0, 0};
        return false;
    }
    out = bb.rect();
    return true;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect r;
    contentBounds(space, r);
    return r;
}

bool DisplayObject::hitTestPoint(double rootX, double rootY, bool shapeFlag) const {
    if (shapeFlag) return hitRecursive({rootX, rootY}, true);
    Rect r;
    // An object without content covers no point, not even its origin.
    return contentBounds(nullptr, r) && r.contains(rootX, rootY);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    Rect mine;
    Rect theirs;
    if (!contentBounds(nullptr, mine) || !other.contentBounds(nullptr, theirs)) return false;
    return mine.intersects(theirs);
}

bool DisplayObject::isShownOnStage() const {
    for (const DisplayObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible) return false;
    }
    return true;
}

void DisplayObject::addOwnBounds(const Matrix&, BoundsBuilder&) const {}

bool DisplayObject::hitsOwnContent(Point, bool) const {
    return false;
}

void DisplayObject::addBoundsRecursive(const Matrix& m, BoundsBuilder& out) const {
    addOwnBounds(m, out);
}

void DisplayObject::addClippedBounds(const Matrix& m, BoundsBuilder& out) const {
    if (!clip) {
        addBoundsRecursive(m, out);
        return;
    }
    // The subtree is gathered separately so that the clip cannot cut what siblings already put
    // into `out`. Content from 0 to 100 in x under a region from 20 to 50 adds 20 to 50; no
    // overlap adds nothing.
    BoundsBuilder inner;
    addBoundsRecursive(m, inner);
    Rect region;
    if (!inner.any || !clip->bounds(m, region)) return;
    const double x0 = std::max(inner.minX, region.x), y0 = std::max(inner.minY, region.y);
    const double x1 = std::min(inner.maxX, region.right());
    const double y1 = std::min(inner.maxY, region.bottom());
    if (x1 < x0 || y1 < y0) return;
    out.add(x0, y0);
    out.add(x1, y1);
}

bool DisplayObject::hitRecursive(Point rootPoint, bool shapeFlag) const {
    return hitWithMatrix(concatenatedMatrix(), rootPoint, shapeFlag);
}

bool DisplayObject::hitWithMatrix(const Matrix& concatenated, Point rootPoint,
                                  bool shapeFlag) const {
    // A zero scale anywhere up the tree collapses the object: it covers nothing.
    if (concatenated.determinant() == 0) return false;
    // The determinant check must come first: inverted() gives the identity for a zero determinant,
    // and the root point would be tested as if it were local.
    return hitsOwnContent(concatenated.inverted().apply(rootPoint), shapeFlag);
}

}  // namespace wh
