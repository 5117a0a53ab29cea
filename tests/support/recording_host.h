#pragma once
// The screen as an actor sees it, for actor tests: records every call an actor makes on its host,
// in order, and lends a hero, a carried sheep and a pen.
//
// Recorded spellings: "BTN_end", "QA_set", "Heart_Loose", "Heart_Win", "Bomb_Check",
// "Sheep_Collect", "setGlued" / "setGlued none", "append", "remove reg_mobile" (the registry's
// name), "sound explosion" (the field's name). A call about a named actor ends with its name:
// "Sheep_Collect sheep", "setGlued sheep", "append cloud", "remove reg_mobile cloud".

#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_host.h"

namespace wh::test {

class RecordingHost : public ActorHost {
  public:
    void BTN_end() override { calls.push_back("BTN_end"); }
    void QA_set() override { calls.push_back("QA_set"); }
    void Heart_Loose() override { calls.push_back("Heart_Loose"); }
    void Heart_Win() override { calls.push_back("Heart_Win"); }
    void Bomb_Check(const DisplayObject&) override { calls.push_back("Bomb_Check"); }
    void Sheep_Collect(Actor& sheep) override {
        calls.push_back(about("Sheep_Collect", sheep));
        collected.push_back(&sheep);
    }
    Actor* Glued() const override { return glued; }
    void setGlued(Actor* sheep) override {
        calls.push_back(sheep ? about("setGlued", *sheep) : "setGlued none");
        glued = sheep;
    }
    Actor* hero() const override { return dog; }
    const DisplayObject* goal() const override { return pen; }
    void appendMobile(Actor& actor) override {
        calls.push_back(about("append", actor));
        mobile.push_back(&actor);
    }
    void queueRemoval(Registry r, Actor& actor) override {
        calls.push_back(about(std::string("remove ") + registryName(r), actor));
    }
    const Sound* sound(SoundField field) const override {
        calls.push_back("sound " + std::string(text(field)));
        return nullptr;
    }

    mutable std::vector<std::string> calls;  // mutable: sound() is const
    std::vector<Actor*> collected;           // the sheep given to Sheep_Collect, in order
    std::vector<Actor*> mobile;              // the actors given to appendMobile, in order
    Actor* glued = nullptr;                  // what Glued() answers; setGlued changes it
    Actor* dog = nullptr;                    // the hero
    const DisplayObject* pen = nullptr;      // the goal

  private:
    static std::string about(std::string what, const Actor& actor) {
        if (!actor.name.empty()) what += " " + actor.name;
        return what;
    }
};

}  // namespace wh::test
