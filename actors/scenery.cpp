/*
 * Holds the table of still decorations as data, built on the first call and then returned by
 * reference.
 */
#include "actors/scenery.h"

namespace wh {

const std::vector<ActorKind>& Scenery::kinds() {
    // In each row both strings are the same text. Some names, such as Rock1_, also have a class
    // whose forms() gives this same form, so a change to one piece's form belongs in both places.
    static const std::vector<ActorKind> all = {
        {"Board_", "Board_", {standardForm()}},     {"Bush1_", "Bush1_", {standardForm()}},
        {"Bush2_", "Bush2_", {standardForm()}},     {"Home_", "Home_", {standardForm()}},
        {"Levels_", "Levels_", {standardForm()}},   {"Log_", "Log_", {standardForm()}},
        {"Peg_", "Peg_", {standardForm()}},         {"Rock1_", "Rock1_", {standardForm()}},
        {"Rock2_", "Rock2_", {standardForm()}},     {"Rock3_", "Rock3_", {standardForm()}},
        {"Shroom_", "Shroom_", {standardForm()}},   {"Sign_", "Sign_", {standardForm()}},
        {"Tree1_", "Tree1_", {standardForm()}},     {"Tree2_", "Tree2_", {standardForm()}},
        {"Youtube_", "Youtube_", {standardForm()}},
    };
    return all;
}

}  // namespace wh
