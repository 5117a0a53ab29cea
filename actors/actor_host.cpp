/*
 * Gives registries their screen names and plays a host's sounds by field.
 */
#include "actors/actor_host.h"

#include "runtime/audio/audio.h"

namespace wh {

const char* registryName(Registry r) {
    switch (r) {
        case Registry::Main:
            return "reg_";
        case Registry::Dynamic:
            return "reg_dynamic";
        case Registry::Mobile:
            return "reg_mobile";
    }
    // Reached only by a value outside the enumerators, which all return above.
    return "reg_";
}

void ActorHost::playSound(SoundField field) const {
    if (const Sound* s = sound(field)) s->play();
}

}  // namespace wh
