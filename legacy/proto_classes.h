#pragma once
// The ten classes of the prototype level's placed actors. Each sets its prefix, speed and shared
// direction lists when it is made; those with behaviour of their own override the template's
// handlers.
//
// | class        | prefix    | mob | lists                                 | play | first frame |
// | ProtoHero    | "Hero_"   | 8   | own D, U, UL, DL; DR, R, L -> DL; UR -> UL | rR | | |
// ProtoSheep   | "Sheep_"  | 6   | all one list                          | rR   | counts one sheep
// | | ProtoWolf    | "Wolf_"   | 7   | all one list                          | rR   | | | ProtoCoin
// | "Coin_"   | 0   | all one list                          | rA   | counts one coin    | |
// ProtoAction  | "Action_" | 0   | all one list                          | pA   | hidden; presses |
// | ProtoGear    | "Gear_"   | 0   | all one list                          | rR   | hidden; presses
// | | ProtoDpad    | "Dpad_"   | 0   | all one list                          | rR   | hidden | |
// ProtoBush1, ProtoBush2, ProtoGrass1 | "Bush1_", "Bush2_", "Grass1_" | 0 | all one list | rR | |

#include "legacy/proto_actor.h"

namespace wh {

class ClassRegistry;

inline constexpr DirectionShares kOneList = {0, 0, 0, 0, 0, 0, 0, 0};

class ProtoHero : public ProtoActor {
  public:
    //                                 D  DR R  UR U  UL L  DL
    ProtoHero() : ProtoActor("Hero_", 8, {0, 3, 3, 2, 1, 2, 3, 3}) {}
};

// Sheep and coins: touched by the hero, one stands and plays its contact play once with its
// sound; at the end it is hidden, counted out and removed at the end of that frame. Each counts
// itself in at its first frame.
class ProtoCollectable : public ProtoActor {
  public:
    void hit_hero() override;
    void hit_release() override;

  protected:
    ProtoCollectable(const char* classPrefix, int speed, ProtoSound sound, bool isSheep)
        : ProtoActor(classPrefix, speed, kOneList), sound_(sound), sheep_(isSheep) {}
    void createExtras() override;

  private:
    void count(int change);
    ProtoSound sound_;
    bool sheep_;
};

class ProtoSheep : public ProtoCollectable {
  public:
    ProtoSheep() : ProtoCollectable("Sheep_", 6, ProtoSound::sheepblah, true) {}
};

class ProtoCoin : public ProtoCollectable {
  public:
    ProtoCoin() : ProtoCollectable("Coin_", 0, ProtoSound::coinflip, false) {}

  protected:
    void createExtras() override;
};

class ProtoWolf : public ProtoActor {
  public:
    ProtoWolf() : ProtoActor("Wolf_", 7, kOneList) {}
    // Touched: it stands, plays its contact play there and back and barks; it costs nothing.
    void hit_hero() override;
    // Then it wanders on in a random direction (the walls are not consulted here).
    void hit_release() override;
};

// The action button: hidden until play starts; a mouse press and a touch begin on it each
// restart its press play and reach the screen's Action_Down.
class ProtoAction : public ProtoActor {
  public:
    ProtoAction() : ProtoActor("Action_", 0, kOneList) {}
    void mouse_down() override;
    // The press play stops on its last frame.
    void hit_release() override;

  protected:
    void createExtras() override;
};

// The options button: hidden until play starts; a touch tap and a mouse press on it each open
// the options panel.
class ProtoGear : public ProtoActor {
  public:
    ProtoGear() : ProtoActor("Gear_", 0, kOneList) {}
    void mouse_down() override;

  protected:
    void createExtras() override;
};

// The touch pad indicator: hidden; the touch steering moves, turns and shows it.
class ProtoDpad : public ProtoActor {
  public:
    ProtoDpad() : ProtoActor("Dpad_", 0, kOneList) {}

  protected:
    void createExtras() override { visible = false; }
};

// Scenery: still, never animated, differing only in prefix.
class ProtoBush1 : public ProtoActor {
  public:
    ProtoBush1() : ProtoActor("Bush1_", 0, kOneList) {}
};
class ProtoBush2 : public ProtoActor {
  public:
    ProtoBush2() : ProtoActor("Bush2_", 0, kOneList) {}
};
class ProtoGrass1 : public ProtoActor {
  public:
    ProtoGrass1() : ProtoActor("Grass1_", 0, kOneList) {}
};

}  // namespace wh
