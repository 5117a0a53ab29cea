/*
 * Holds one unnamed form, built on the first call to forms(), and inherits its behaviour from
 * Cloud_ with no override of its own.
 */
#include "actors/home_cloud.h"

namespace wh {

const std::vector<FormSpec>& HomeCloud::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 1;
        f.player = PlayMode::rR;
        f.airlement = false;
        f.dropsSheep = true;
        f.newStepAfterStrike = true;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

HomeCloud::HomeCloud(const FormSpec& form) : Cloud_(form) {}

}  // namespace wh
