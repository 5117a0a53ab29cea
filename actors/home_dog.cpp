/*
 * Supplies one form with mob 2 and builds an actor with no handlers of its own.
 */
#include "actors/home_dog.h"

namespace wh {

const std::vector<FormSpec>& HomeHound::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 2;
        f.player = "rR";
        return std::vector<FormSpec>{f};
    }();
    return all;
}

// The prefix is "Hound_", not the class name; the level's dog uses the same one.
HomeHound::HomeHound(const FormSpec& form) : Actor("Hound_", form) {}

}  // namespace wh
