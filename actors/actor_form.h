#pragma once
// Creation values of an actor class, as data. A class lists its forms; a package's manifest
// picks one by name for each symbol it binds to the class.

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "actors/play_mode.h"

namespace wh {

struct FormSpec {
    std::string name;                // the form's name in the manifest ("" for a class's only form)
    int mob = 0;                     // speed in stage units per frame before placement scales it
    PlayMode player = PlayMode::rR;  // play mode the class starts in
    bool fixed = false;              // HUD, button and panel flag
    bool pointer = false;            // takes pointer input and asks for the hand pointer
    bool hidden = false;             // hidden when it comes into being
    bool hasState = false;           // `STATE` starts IDL
    bool airlement = false;          // bounces off the map's `air` shape only
    bool playedByScreen = false;     // a still piece whose idle set its screen plays (the clock)
    // The settings in which the cast classes' forms differ; a manifest's binding may set them.
    bool dropsSheep = false;          // a hazard makes the dog let go of its sheep as it strikes
    bool blastOnContactArea = false;  // a bomb's blast area is its contact area `barrier`
    bool newStepOnDrop = true;        // a wandering sheep dropped by a hazard takes a new step
    bool newStepAfterStrike = false;  // a storm cloud takes a new step when its strike ends
};

// A kind without behaviour of its own: a row of its family's table. The family's class makes it
// with the kind's prefix and the form the manifest picks.
struct ActorKind {
    std::string className;        // the name manifests use ("Bush1_", "Invite", ...)
    std::string prefix;           // the stem of its animation set symbols
    std::vector<FormSpec> forms;  // a manifest picks one by name
};

// A manifest asked for a form that the class does not have.
class FormError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The form named `formName` among `forms`. An empty name picks the class's only form; it is an
// error for a class with several forms, as is a name the class does not list.
FormSpec chooseForm(std::string_view className, const std::vector<FormSpec>& forms,
                    std::string_view formName);

// Sets the settings a binding's "settings" object names ({"dropsSheep": true}) over the form's.
// A key that is no setting, or a value that is not true or false, is a FormError; a null object
// (a binding without settings) changes nothing.
void applySettings(FormSpec& form, const nlohmann::json& settings);

}  // namespace wh
