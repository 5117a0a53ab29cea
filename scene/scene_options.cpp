/*
 * Builds the option presets of the three screens, each changing only what differs from the member
 * defaults: home draws the IDL set alone, level and trivia four sets.
 */
#include "scene/scene_options.h"

namespace wh {

SceneOptions SceneOptions::level() {
    SceneOptions o;
    o.ext = {"IDL", "HRT", "DIE", "WIN"};
    return o;
}

SceneOptions SceneOptions::home() {
    SceneOptions o;
    o.ext = {"IDL"};
    o.mobileExcludesHero = false;
    o.keepSheep = false;
    o.smoothing = true;
    o.fixedLeaveMain = false;
    return o;
}

SceneOptions SceneOptions::trivia() {
    SceneOptions o;
    o.ext = {"IDL", "HRT", "DIE", "WIN"};
    o.keepDynamic = false;
    o.keepMobile = false;
    o.keepSheep = false;
    return o;
}

}  // namespace wh
