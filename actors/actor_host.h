#pragma once
// What an actor reaches on the screen it is placed on. Every screen implements the members its
// actors use; the others keep these defaults, which do nothing (a level-only member on the home
// screen, a hazard sound a level does not create).

#include <string_view>

#include "actors/sound_field.h"

namespace wh {

class Actor;
class DisplayObject;
class Sound;

// The registries an actor can queue its removal from.
enum class Registry { Main, Dynamic, Mobile };

// The registry's name as the screens know it: "reg_", "reg_dynamic", "reg_mobile".
const char* registryName(Registry r);

class ActorHost {
  public:
    virtual ~ActorHost() = default;

    // A button's press animation has run back.
    virtual void BTN_end() {}
    // An answer animation has ended.
    virtual void QA_set() {}
    // A hazard struck the hero.
    virtual void Heart_Loose() {}
    // The spare heart was caught.
    virtual void Heart_Win() {}
    // A bomb detonated with this blast area.
    virtual void Bomb_Check(const DisplayObject& blastArea) {}
    // A sheep was dropped inside the pen.
    virtual void Sheep_Collect(Actor& sheep) {}

    // The sheep the hero carries (`Glued`), or nullptr.
    virtual Actor* Glued() const { return nullptr; }
    virtual void setGlued(Actor* sheep) {}
    // The level's hero, or nullptr.
    virtual Actor* hero() const { return nullptr; }
    // The pen: the `goal` shape of the level's `barrier`, or nullptr.
    virtual const DisplayObject* goal() const { return nullptr; }

    // Appends the actor to `reg_mobile` at once.
    virtual void appendMobile(Actor& actor) {}
    // Queues the actor's removal from a registry (`reg_garbage`), applied at the end of the frame.
    virtual void queueRemoval(Registry registry, Actor& actor) {}

    // A sound field (`explosion`, `blip`, `fuse`, `dogwhimper`, ...); nullptr when the screen
    // has none.
    virtual const Sound* sound(SoundField field) const { return nullptr; }
    // Plays the sound field once; does nothing when the screen has none.
    void playSound(SoundField field) const;
};

}  // namespace wh
