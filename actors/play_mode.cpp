#include "actors/play_mode.h"

#include <ostream>

namespace wh {

std::string_view playModeText(PlayMode mode) {
    switch (mode) {
        case PlayMode::pA:
            return "pA";
        case PlayMode::pR:
            return "pR";
        case PlayMode::rA:
            return "rA";
        case PlayMode::rR:
            return "rR";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, PlayMode mode) {
    return out << playModeText(mode);
}

}  // namespace wh
