#pragma once
// The action word of a button, read from its instance name. The home and level screens both
// decide what a press does by this word.

#include <string>
#include <string_view>

namespace wh {

// The text between the instance name's first and second underscore, or to the end
// ("BTN_back_1" -> "back", "btn_gear" -> "gear"); empty when it has no underscore.
std::string buttonActionWord(std::string_view instanceName);

}  // namespace wh
