#pragma once
// Creation values shared by the still HUD pieces: digit strips and icons ("rR", fixed).

#include "actors/actor_form.h"

namespace wh {

inline FormSpec fixedDisplayForm() {
    FormSpec f;
    f.fixed = true;
    return f;
}

}  // namespace wh
