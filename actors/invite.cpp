/*
 * Supplies the standard button form and a button under the prefix "Invite_".
 */
#include "actors/invite.h"

namespace wh {

const std::vector<FormSpec>& Invite::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Invite::Invite(const FormSpec& form) : Button("Invite_", form) {}

}  // namespace wh
