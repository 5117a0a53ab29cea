#pragma once
// A display object with ordered children that it owns. Index 0 is the bottom child.

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/display_object.h"

namespace wh {

class Container : public DisplayObject {
  public:
    Container() = default;
    // Children being destroyed see no parent any more.
    ~Container() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* childAt(int index) const;  // nullptr when out of range
    // The first child (bottom up) with this name, or nullptr.
    DisplayObject* getChildByName(std::string_view childName) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child

    // Adds on top. A child that still has a parent is taken out of it first (the old parent lets
    // go of its ownership); re-adding a child of this container moves it to the top.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* raw = child.get();
        insertChild(std::move(child), numChildren());
        return raw;
    }
    // Adds at `index` (clamped to 0..numChildren()).
    template <class T>
    T* addChildAt(std::unique_ptr<T> child, int index) {
        T* raw = child.get();
        insertChild(std::move(child), index);
        return raw;
    }
    // Takes the child out and hands back ownership; nullptr when it is not a child.
    std::unique_ptr<DisplayObject> removeChild(const DisplayObject* child);
    std::unique_ptr<DisplayObject> removeChildAt(int index);
    // Moves a child to `index` (clamped); does nothing for a non-child.
    void setChildIndex(const DisplayObject* child, int index);
    void removeAllChildren();

    const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

  protected:
    // Inserts at `index` (clamped). A child that still has a parent is detached from it first;
    // adding the container to itself or below itself is refused with std::invalid_argument.
    void insertChild(std::unique_ptr<DisplayObject> child, int index);
    // Called after `child` left children_ (it may be destroyed right after this returns).
    virtual void childRemoved(DisplayObject* child) {}
    void addBoundsRecursive(const Matrix& m, BoundsBuilder& out) const override;
    bool hitRecursive(Point rootPoint, bool shapeFlag) const override;
    bool hitWithMatrix(const Matrix& concatenated, Point rootPoint, bool shapeFlag) const override;

    std::vector<std::unique_ptr<DisplayObject>> children_;
};

}  // namespace wh
