#pragma once
// How the dog is steered on level screens, chosen at every start from the device: "touch" (the
// on-screen pad), "gyro" (tilt) or "keys" (arrow keys and space bar). The texts are the save
// file's; inside the game the mode is an enum named as they are.

#include <optional>
#include <string_view>

namespace wh {

enum class ControlMode { touch, gyro, keys };

constexpr std::string_view text(ControlMode mode) {
    switch (mode) {
        case ControlMode::touch:
            return "touch";
        case ControlMode::gyro:
            return "gyro";
        case ControlMode::keys:
            return "keys";
    }
    return "keys";
}

// The mode of an exact text; nothing for any other text.
constexpr std::optional<ControlMode> controlModeFromText(std::string_view word) {
    for (ControlMode m : {ControlMode::touch, ControlMode::gyro, ControlMode::keys}) {
        if (text(m) == word) return m;
    }
    return std::nullopt;
}

}  // namespace wh
