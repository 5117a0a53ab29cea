#include "actors/button.h"

#include "actors/actor_host.h"
#include "actors/icon.h"

namespace wh {

FormSpec Button::standardForm() {
    FormSpec f;
    f.player = PlayMode::pR;
    f.fixed = true;
    f.pointer = true;
    return f;
}

const std::vector<ActorKind>& Button::kinds() {
    static const std::vector<ActorKind> all = [] {
        FormSpec scoreButton = standardForm();
        scoreButton.name = "button";
        FormSpec scoreIcon = Icon::standardForm();
        scoreIcon.name = "icon";
        return std::vector<ActorKind>{
            {"Back_", "Back_", {standardForm()}},      // a page back on the home map
            {"Book_", "Book_", {standardForm()}},      // the maker's web page
            {"Invite", "Invite_", {standardForm()}},   // the friends-invite dialog
            {"Large_", "Large_", {standardForm()}},    // load, play, the level's action button
            {"Logo_", "Logo_", {standardForm()}},      // the maker's logo on the home map
            {"Medium_", "Medium_", {standardForm()}},  // home, replay, gear, the quiz's answers
            {"Reset_", "Reset_", {standardForm()}},    // asks to reset all progress
            // the scores: a button at home, an icon on the level and the quiz
            {"Score_", "Score_", {scoreButton, scoreIcon}},
            {"Small_", "Small_", {standardForm()}},  // info, level minus and plus on the home map
        };
    }();
    return all;
}

void Button::hit_release() {
    if (!form().pointer) return;
    playhead = 0;
    if (host()) host()->BTN_end();
}

}  // namespace wh
