/*
 * Extracts the action word from a button's instance name by cutting between underscores.
 */
#include "scene/button_word.h"

namespace wh {

std::string buttonActionWord(std::string_view instanceName) {
    const size_t first = instanceName.find('_');
    if (first == std::string_view::npos) return {};
    const size_t second = instanceName.find('_', first + 1);
    // For "BTN_back_1" the underscores are at 3 and 8, giving 4 characters.
    return std::string(instanceName.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

}  // namespace wh
