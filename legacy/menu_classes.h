#pragma once
// The sixteen classes of the old menu's placed actors.
//
// | class          | prefix     | mob | lists                               | play | pointer | |
// MenuBack       | "Back_"    | 0   | one list                            | pR   | presses, hand  |
// | MenuLarge      | "Large_"   | 0   | one list                            | pR   | presses, hand
// | | MenuLogo       | "Logo_"    | 0   | one list (its press is silent)      | pR   | presses,
// hand  | | MenuMedium     | "Medium_"  | 0   | one list                            | pR   |
// presses, hand  | | MenuSmall      | "Small_"   | 0   | one list                            | pR
// | presses, hand  | | MenuSpeaker    | "Speaker_" | 0   | one list                            | rA
// | presses, hand  | | MenuHomeIcon, MenuLevelsIcon, MenuNums, MenuWorld, MenuBush2, MenuRock1,
// MenuShroom: |                  "Home_", "Levels_", "Nums_", "World_", "Bush2_", "Rock1_",
// "Shroom_" |                               | 0   | one list                            | rR   |
// through        | | MenuCloud      | "Cloud_"   | 1   | one list                            | rR
// | through        | | MenuDog        | "Dog1_"    | 2   | D, DR, R, L, DL one; U, UR, UL other |
// rR  | through        | | MenuSheep      | "Sheep1_"  | 1   | one list | rR   | through        |
//
// The cloud and the sheep carry no contact handlers: nothing tests contacts in the menu.

#include "legacy/menu_actor.h"

namespace wh {

inline constexpr DirectionShares kMenuOneList = {0, 0, 0, 0, 0, 0, 0, 0};

// The five button classes: a press restarts the press play there and back (with the button
// sound unless silent); when it has run back the button stands on its first frame and the
// screen performs the recorded action (InitNext).
class MenuButton : public MenuActor {
  public:
    void hit() override;
    void hit_release() override;
    bool silent() const { return silent_; }

  protected:
    MenuButton(const char* classPrefix, bool silent)
        : MenuActor(classPrefix, 0, kMenuOneList), silent_(silent) {}
    void createExtras() override;

  private:
    bool silent_;
};

class MenuBack : public MenuButton {
  public:
    MenuBack() : MenuButton("Back_", false) {}
};
class MenuLarge : public MenuButton {
  public:
    MenuLarge() : MenuButton("Large_", false) {}
};
class MenuLogo : public MenuButton {
  public:
    MenuLogo() : MenuButton("Logo_", true) {}
};
class MenuMedium : public MenuButton {
  public:
    MenuMedium() : MenuButton("Medium_", false) {}
};
class MenuSmall : public MenuButton {
  public:
    MenuSmall() : MenuButton("Small_", false) {}
};

// The music switch: loops its list while the music is on; the screen stops it on its first
// frame while the music is off.
class MenuSpeaker : public MenuActor {
  public:
    MenuSpeaker() : MenuActor("Speaker_", 0, kMenuOneList) {}

  protected:
    void createExtras() override;
};

// Still actors, never animated: they keep the frame init or the screen shows.
class MenuStill : public MenuActor {
  protected:
    explicit MenuStill(const char* classPrefix) : MenuActor(classPrefix, 0, kMenuOneList) {}
};
class MenuHomeIcon : public MenuStill {
  public:
    MenuHomeIcon() : MenuStill("Home_") {}
};
class MenuLevelsIcon : public MenuStill {
  public:
    MenuLevelsIcon() : MenuStill("Levels_") {}
};
// The digits 0 to 9 as elements 0 to 9 of its list.
class MenuNums : public MenuStill {
  public:
    MenuNums() : MenuStill("Nums_") {}
};
// The world of levels 1 to 4 as element 0, of level 5 and on as element 1.
class MenuWorld : public MenuStill {
  public:
    MenuWorld() : MenuStill("World_") {}
};
class MenuBush2 : public MenuStill {
  public:
    MenuBush2() : MenuStill("Bush2_") {}
};
class MenuRock1 : public MenuStill {
  public:
    MenuRock1() : MenuStill("Rock1_") {}
};
class MenuShroom : public MenuStill {
  public:
    MenuShroom() : MenuStill("Shroom_") {}
};

// The three wanderers.
class MenuCloud : public MenuActor {
  public:
    MenuCloud() : MenuActor("Cloud_", 1, kMenuOneList) {}
};
class MenuDog : public MenuActor {
  public:
    //                               D  DR R  UR U  UL L  DL
    MenuDog() : MenuActor("Dog1_", 2, {0, 0, 0, 1, 1, 1, 0, 0}) {}
};
class MenuSheep : public MenuActor {
  public:
    MenuSheep() : MenuActor("Sheep1_", 1, kMenuOneList) {}
};

}  // namespace wh
