#include "actors/icon.h"

namespace wh {

FormSpec Icon::standardForm() {
    FormSpec f;
    f.fixed = true;
    return f;
}

const std::vector<ActorKind>& Icon::kinds() {
    static const std::vector<ActorKind> all = [] {
        FormSpec clock = standardForm();
        clock.playedByScreen = true;
        return std::vector<ActorKind>{
            {"Action_", "Action_", {standardForm()}},    // on the level's action button
            {"Clock_", "Clock_", {clock}},               // the level's clock
            {"Denied_", "Denied_", {standardForm()}},    // in place of the pause panel's play
            {"Gear_", "Gear_", {standardForm()}},        // on the level's gear (pause) button
            {"Pause_", "Pause_", {standardForm()}},      // on the pause panel
            {"PauseBG_", "PauseBG_", {standardForm()}},  // the pause panel's background
            {"ScoreBG_", "ScoreBG_", {standardForm()}},  // the score panel's background
        };
    }();
    return all;
}

}  // namespace wh
