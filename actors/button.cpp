#include "actors/button.h"

#include "actors/actor_host.h"

namespace wh {

FormSpec Button::standardForm() {
    FormSpec f;
    f.player = "pR";
    f.fixed = true;
    f.pointer = true;
    return f;
}

void Button::hit_release() {
    playhead = 0;
    if (host()) host()->BTN_end();
}

}  // namespace wh
