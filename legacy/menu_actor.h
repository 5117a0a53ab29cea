#pragma once
// `MenuActor`: the actor template of the old world-map menu. Eight direction lists (see
// direction_actor.h) and two further lists `DIE` and `WIN`; `busy` is a count that the menu never
// uses. Only a wanderer whose start step faces right and whose list has more than one frame
// starts mirrored.

#include <string_view>

#include "legacy/direction_actor.h"

namespace wh {

// The menu's step records: the move, the list of that direction and its facing.
using MenuDirectionStep = DirectionListStep;

// What the menu's actors reach on their screen.
class MenuHost {
  public:
    virtual ~MenuHost() = default;
    // A button's press play has run back.
    virtual void InitNext() = 0;
    // The button sound `buttonHit`.
    virtual void playButtonHit() = 0;
};

class MenuActor : public DirectionActor {
  public:
    int busy = 0;
    FrameList DIE;
    FrameList WIN;

    FrameList* list(std::string_view key) override;
    using DirectionActor::list;

    void attach(MenuHost* host) { host_ = host; }
    MenuHost* host() const { return host_; }

    // The press of a button (the screen's DoNext calls it); the buttons override it.
    virtual void hit() {}
    virtual void hit_release() {}

  protected:
    using DirectionActor::DirectionActor;
    bool mirrorsAtStart() const override {
        return qstp == Facing::R && zstp && zstp->size() > 1 && mob > 0;
    }
    void playEnded() override { hit_release(); }
    void clearOwnLists() override;

  private:
    MenuHost* host_ = nullptr;
};

}  // namespace wh
