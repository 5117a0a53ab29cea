#pragma once
// How the home, level and trivia screens differ in the shared scene pipeline.

#include <string>
#include <vector>

namespace wh {

struct SceneOptions {
    std::vector<std::string> ext;    // animation set keys drawn, in order
    bool keepDynamic = true;         // `reg_dynamic`: actors with a hit area `barrier`
    bool keepMobile = true;          // `reg_mobile`: actors with a speed above 0
    bool mobileExcludesHero = true;  // the screen's `hero` stays out of `reg_mobile`
    bool keepSheep = true;           // `reg_sheep`: actors whose prefix begins "Sheep"
    bool smoothing = false;          // frame images drawn with smoothing
    bool fixedLeaveMain = true;      // set-up takes the `Fixed` actors out of `reg_`

    static SceneOptions level();
    static SceneOptions home();
    static SceneOptions trivia();
};

}  // namespace wh
