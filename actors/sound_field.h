#pragma once
// The sound fields of a screen that its actors play by name (`explosion`, `blip`, ...). Inside the
// game a field is an enum named as the field is; its text appears only in traces.

#include <string_view>

namespace wh {

enum class SoundField {
    buttonHit,
    blip,
    sheepblah,
    magicchime,
    explosion,
    teethchomp,
    dogwhimper,
    wolfbark,
    lightningstorm,
    fuse,
};

constexpr std::string_view text(SoundField field) {
    switch (field) {
        case SoundField::buttonHit:
            return "buttonHit";
        case SoundField::blip:
            return "blip";
        case SoundField::sheepblah:
            return "sheepblah";
        case SoundField::magicchime:
            return "magicchime";
        case SoundField::explosion:
            return "explosion";
        case SoundField::teethchomp:
            return "teethchomp";
        case SoundField::dogwhimper:
            return "dogwhimper";
        case SoundField::wolfbark:
            return "wolfbark";
        case SoundField::lightningstorm:
            return "lightningstorm";
        case SoundField::fuse:
            return "fuse";
    }
    return "?";
}

}  // namespace wh
