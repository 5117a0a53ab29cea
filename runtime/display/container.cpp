/*
 * Keeps the ordered list of owned children and their back pointers to the parent in step, and
 * extends bounds and hit tests from one node to its whole subtree. Adding or removing a single
 * child ends in insertChild or removeChildAt, which change list and pointer together. Departures
 * are passed on through childRemoved. Bounds and hit tests walk down, multiplying in a child's
 * local matrix at each step.
 */
#include "runtime/display/container.h"

#include <algorithm>
#include <stdexcept>

namespace wh {

Container::~Container() {
    // children_ is destroyed only after this body, so the pointers are cleared while the children
    // still exist.
    for (auto& child : children_) child->parent_ = nullptr;
}

DisplayObject* Container::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

DisplayObject* Container::getChildByName(std::string_view childName) const {
    for (const auto& child : children_) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return static_cast<int>(i);
    }
    return -1;
}

void Container::insertChild(std::unique_ptr<DisplayObject> child, int index) {
    if (!child) return;
    for (const DisplayObject* node = this; node != nullptr; node = node->parent_) {
        if (node == child.get()) {
            // The object is already owned further up this tree; never take a second ownership.
            (void)child.release();
            throw std::invalid_argument(
                "a display object cannot be added to itself or below itself");
        }
    }
    if (Container* old = child->parent_) {
        // The old parent still owns the object: take it out there and drop that ownership, the
        // one handed in here is the one that counts.
        std::unique_ptr<DisplayObject> held = old->removeChild(child.get());
        (void)held.release();
    }
    // Clamping waits until the child has left its old parent, which may be this container: with
    // three children, re-adding one at index 3 leaves two, so 3 becomes 2, the top.
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
}

std::unique_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
    return removeChildAt(getChildIndex(child));
}

std::unique_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    std::unique_ptr<DisplayObject> out = std::move(children_[static_cast<size_t>(index)]);
    children_.erase(children_.begin() + index);
    out->parent_ = nullptr;
    // The hook sees the child already out of the list and without a parent; Clip uses it to drop
    // its raw pointer before the child can be destroyed.
    childRemoved(out.get());
    return out;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return;
    int to = std::clamp(index, 0, numChildren() - 1);
    auto first = children_.begin();
    // Children between the two places shift by one and keep their order: in A B C D, moving 0 to 2
    // gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else if (to < from) {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Container::removeAllChildren() {
    // The list is emptied before the first hook runs, and the children live until this function
    // returns.
    std::vector<std::unique_ptr<DisplayObject>> gone = std::move(children_);
    children_.clear();
    for (auto& child : gone) {
        child->parent_ = nullptr;
        childRemoved(child.get());
    }
}

void Container::addBoundsRecursive(const Matrix& m, BoundsBuilder& out) const {
    addOwnBounds(m, out);
    for (const auto& child : children_) child->addClippedBounds(m * child->localMatrix(), out);
}

bool Container::hitRecursive(Point rootPoint, bool shapeFlag) const {
    return hitWithMatrix(concatenatedMatrix(), rootPoint, shapeFlag);
}

bool Container::hitWithMatrix(const Matrix& concatenated, Point rootPoint, bool shapeFlag) const {
    if (DisplayObject::hitWithMatrix(concatenated, rootPoint, shapeFlag)) return true;
    for (const auto& child : children_) {
        if (child->hitWithMatrix(concatenated * child->localMatrix(), rootPoint, shapeFlag)) {
            return true;
        }
    }
    return false;
}

}  // namespace wh
