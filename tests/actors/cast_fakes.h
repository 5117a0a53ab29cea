#pragma once
// A level as the cast actors see it: the hero, the pen, the carried sheep, and a record of the
// calls and sounds they ask for.

#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"

namespace wh::test {

class CastHost : public ActorHost {
  public:
    void Heart_Win() override { calls.push_back("Heart_Win"); }
    void Sheep_Collect(Actor& sheep) override {
        calls.push_back("Sheep_Collect");
        collected.push_back(&sheep);
    }
    Actor* Glued() const override { return glued; }
    void setGlued(Actor* sheep) override {
        calls.push_back(sheep ? "setGlued" : "setGlued none");
        glued = sheep;
    }
    Actor* hero() const override { return dog; }
    const DisplayObject* goal() const override { return pen; }
    void queueRemoval(Registry r, Actor&) override {
        calls.push_back(std::string("remove ") + registryName(r));
    }
    const Sound* sound(SoundField field) const override {
        calls.push_back("sound " + std::string(text(field)));
        return nullptr;
    }

    mutable std::vector<std::string> calls;
    std::vector<Actor*> collected;
    Actor* glued = nullptr;
    Actor* dog = nullptr;
    const DisplayObject* pen = nullptr;
};

// A filled axis-aligned rectangle shape, named, for pens and walls.
inline std::unique_ptr<Shape> filledRect(std::string name, double x, double y, double w, double h) {
    auto shape = Shape::rectangle(x, y, w, h, Paint::solid(0xff000000u));
    shape->name = std::move(name);
    return shape;
}

}  // namespace wh::test
