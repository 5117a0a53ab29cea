#include "actors/home_cloud.h"

#include "actors/actor_host.h"

namespace wh {

const std::vector<FormSpec>& HomeCloud::forms() {
    static const std::vector<FormSpec> all = [] {
        FormSpec f;
        f.mob = 1;
        f.player = PlayMode::rR;
        f.airlement = false;
        return std::vector<FormSpec>{f};
    }();
    return all;
}

HomeCloud::HomeCloud(const FormSpec& form) : Actor("Cloud_", form) {}

void HomeCloud::hit_hero() {
    ActorHost* screen = host();
    // A carried sheep drops first; a sheep without a drop operation is left to Heart_Loose.
    if (screen) {
        if (Actor* sheep = screen->Glued()) sheep->hit_release();
    }
    busy = 32;
    current = 1;
    playhead = 1;
    player = PlayMode::pR;
    zstp = &WIN;
    if (!screen) return;
    screen->queueRemoval(Registry::Mobile, *this);
    screen->playSound(SoundField::lightningstorm);
    screen->Heart_Loose();
}

void HomeCloud::hit_release() {
    if (!direct.empty()) {
        const DirectionStep& d = direct[static_cast<size_t>(pick(static_cast<int>(direct.size())))];
        xstp = d.x;
        ystp = d.y;
        zstp = &IDL;
        if (d.q != qstp) mirror();
        qstp = d.q;
    } else {
        zstp = &IDL;
    }
    current = 1;
    playhead = 1;
    player = PlayMode::rR;
    if (ActorHost* screen = host()) screen->appendMobile(*this);
}

}  // namespace wh
