#pragma once
// Test doubles for the scene pipeline: a library of hand-made set symbols, content with exact
// bounds, and a drawer that records what it was asked to draw instead of rasterising.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "runtime/display/clip.h"
#include "scene/frame_cache.h"
#include "scene/symbol_library.h"

namespace wh::test {

// Content whose own bounds are exactly `box`.
class Box : public DisplayObject {
  public:
    explicit Box(Rect r) : box(r) {}
    Rect box;

  protected:
    void addOwnBounds(const Matrix& m, BoundsBuilder& out) const override {
        out.add(m.transformRect(box));
    }
};

// A set symbol: an instance holding one child `clip` with one frame per rectangle.
inline std::unique_ptr<Clip> makeSetSymbol(const std::vector<Rect>& frames) {
    auto instance = std::make_unique<Clip>();
    auto clip = std::make_unique<Clip>();
    clip->name = "clip";
    for (const Rect& r : frames) {
        Clip::FrameContent content;
        content.push_back(std::make_unique<Box>(r));
        clip->addFrame(std::move(content));
    }
    Clip::FrameContent top;
    top.push_back(std::move(clip));
    instance->addFrame(std::move(top));
    return instance;
}

class FakeLibrary : public SymbolLibrary {
  public:
    // Adds a set symbol with these frame rectangles (in design units).
    void addSet(const std::string& name, std::vector<Rect> frames) {
        symbols[name] = [frames] { return makeSetSymbol(frames); };
    }
    // Adds a set symbol of `count` frames, each a 10 x 10 box at the origin.
    void addSet(const std::string& name, int count) {
        addSet(name, std::vector<Rect>(static_cast<size_t>(count), Rect{0, 0, 10, 10}));
    }
    bool exists(std::string_view name) const override {
        ++lookups[std::string(name)];
        return symbols.contains(std::string(name));
    }
    std::unique_ptr<Clip> createClip(std::string_view name) override {
        auto it = symbols.find(std::string(name));
        if (it == symbols.end()) return nullptr;
        ++created[it->first];
        return it->second();
    }
    std::map<std::string, std::function<std::unique_ptr<Clip>()>> symbols;
    mutable std::map<std::string, int> lookups;
    std::map<std::string, int> created;
};

struct DrawCall {
    const BitmapData* target;
    int width;
    int height;
    Matrix m;
    bool smoothing;
    Rect sourceBounds;  // the source's bounds in its own coordinates at the time of the call
};

// Records every call and marks the image's first pixel so tests can tell drawn images apart.
struct RecordingDrawer {
    std::shared_ptr<std::vector<DrawCall>> calls = std::make_shared<std::vector<DrawCall>>();
    FrameDrawer drawer() const {
        auto log = calls;
        return [log](BitmapData& target, const DisplayObject& source, const Matrix& m,
                     bool smoothing) {
            log->push_back({&target, target.width(), target.height(), m, smoothing,
                            source.getBounds(&source)});
            target.setPixel32(0, 0, 0xFF000000u | static_cast<uint32_t>(log->size()));
        };
    }
};

// An actor of any prefix and creation values, optionally with a hit area child.
inline std::unique_ptr<Actor> makeTestActor(const std::string& prefix, FormSpec form = {},
                                            bool hitArea = false) {
    auto actor = std::make_unique<Actor>(prefix, form);
    if (hitArea) {
        auto area = std::make_unique<Box>(Rect{-5, -5, 10, 10});
        area->name = "barrier";
        actor->addChild(std::move(area));
    }
    return actor;
}

}  // namespace wh::test
