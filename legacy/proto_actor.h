#pragma once
// `ProtoActor`: the actor template of the prototype level. Eight direction lists (see
// direction_actor.h), a contact play `A`, and `busy`, true from a contact with the hero until the
// contact play has ended. A still actor starts mirrored whenever its start step faces right.

#include <string_view>

#include "legacy/direction_actor.h"
#include "legacy/legacy_state.h"

namespace wh {

class DisplayObject;
class ProtoActor;

// The prototype's step records: the move, the list of that direction and its facing.
using ProtoDirectionStep = DirectionListStep;

// The prototype level's sound fields its actors play.
enum class ProtoSound { coinflip, sheepblah, wolfbark };

// What the prototype level's placed objects (its actors and its two panels) reach on their
// screen. The screen implements it.
class ProtoHost {
  public:
    virtual ~ProtoHost() = default;
    // The registries of wanderers and of removals at the end of the frame.
    virtual void leaveMobile(ProtoActor& actor) = 0;
    virtual void joinMobile(ProtoActor& actor) = 0;
    virtual void queueRemoval(ProtoActor& actor) = 0;
    // Sheep and coins on the field not yet collected (`sheep`, `hearts`).
    virtual void countSheep(int change) = 0;
    virtual void countCoins(int change) = 0;
    virtual void play(ProtoSound sound) = 0;
    virtual void Action_Down() = 0;
    // The gear button's press: the options panel.
    virtual void openOptions() = 0;
    // For the panels.
    virtual void setScreenState(bool held) = 0;  // `SCREENSTATE`
    virtual void setAppState(LegacyState state) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void raiseToTop(DisplayObject& object) = 0;
    // Takes a panel off the display for good.
    virtual void retire(DisplayObject& object) = 0;
};

class ProtoActor : public DirectionActor {
  public:
    bool busy = false;
    FrameList A;  // the contact play
    int num = 0;  // scratch of init

    // "A" names the contact play besides the eight directions.
    FrameList* list(std::string_view key) override;
    using DirectionActor::list;

    // The screen the actor reaches; set by the screen before the actor's first frame.
    void attach(ProtoHost* host) { host_ = host; }
    ProtoHost* host() const { return host_; }

    // Handlers; the classes that have them override these.
    virtual void hit_hero() {}
    virtual void hit_release() {}
    // The press handler of the on-screen controls.
    virtual void mouse_down() {}
    // Stops the pointer input the actor listens to (the screen's End).
    void detachInput();

  protected:
    using DirectionActor::DirectionActor;
    bool mirrorsAtStart() const override { return qstp == Facing::R; }
    void playEnded() override;
    void clearOwnLists() override;

    // Starts the contact play `A` once from its first frame in `mode` ("pA" or "pR").
    void playContact(const char* mode);

  private:
    ProtoHost* host_ = nullptr;
};

}  // namespace wh
