#pragma once
// What the scene pipeline needs of a screen's library: whether a symbol exists and a fresh
// instance of it.

#include <memory>
#include <string_view>

#include "runtime/display/clip.h"

namespace wh {

class SymbolLibrary {
  public:
    virtual ~SymbolLibrary() = default;
    virtual bool exists(std::string_view name) const = 0;
    // A fresh instance, or nullptr when the symbol does not exist.
    virtual std::unique_ptr<Clip> createClip(std::string_view name) = 0;
};

// Wraps any library object with `exists(name)` and `createClip(name)` (the package Library).
template <class L>
class SymbolLibraryOf : public SymbolLibrary {
  public:
    explicit SymbolLibraryOf(L& library) : library_(library) {}
    bool exists(std::string_view name) const override { return library_.exists(std::string(name)); }
    std::unique_ptr<Clip> createClip(std::string_view name) override {
        return library_.createClip(std::string(name));
    }

  private:
    L& library_;
};

}  // namespace wh
