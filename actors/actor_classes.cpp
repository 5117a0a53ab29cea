#include "actors/actor_classes.h"

#include "actors/action.h"
#include "actors/back.h"
#include "actors/board.h"
#include "actors/book.h"
#include "actors/bush1.h"
#include "actors/bush2.h"
#include "actors/clock.h"
#include "actors/denied.h"
#include "actors/dpad.h"
#include "actors/gear.h"
#include "actors/home.h"
#include "actors/invite.h"
#include "actors/large.h"
#include "actors/levels.h"
#include "actors/life.h"
#include "actors/log.h"
#include "actors/logo.h"
#include "actors/medium.h"
#include "actors/nums.h"
#include "actors/numsmall.h"
#include "actors/pause.h"
#include "actors/pause_bg.h"
#include "actors/peg.h"
#include "actors/reset.h"
#include "actors/rock1.h"
#include "actors/rock2.h"
#include "actors/rock3.h"
#include "actors/score.h"
#include "actors/score_bg.h"
#include "actors/shroom.h"
#include "actors/sign.h"
#include "actors/small.h"
#include "actors/speaker.h"
#include "actors/tree1.h"
#include "actors/tree2.h"
#include "actors/youtube.h"
#include "runtime/content/class_registry.h"

namespace wh {

namespace {

template <class T>
ActorClass entry(const char* className) {
    return ActorClass{className, T::forms(),
                      [](const FormSpec& form) { return std::make_unique<T>(form); }};
}

}  // namespace

const std::vector<ActorClass>& actorClasses() {
    static const std::vector<ActorClass> all = {
        entry<Back_>("Back_"),   entry<Book_>("Book_"),         entry<Invite>("Invite"),
        entry<Large_>("Large_"), entry<Logo_>("Logo_"),         entry<Medium_>("Medium_"),
        entry<Reset_>("Reset_"), entry<Score_>("Score_"),       entry<Small_>("Small_"),
        entry<Nums_>("Nums_"),   entry<Numsmall_>("Numsmall_"), entry<Action_>("Action_"),
        entry<Clock_>("Clock_"), entry<Denied_>("Denied_"),     entry<Gear_>("Gear_"),
        entry<Pause_>("Pause_"), entry<PauseBG_>("PauseBG_"),   entry<ScoreBG_>("ScoreBG_"),
        entry<Dpad_>("Dpad_"),   entry<Life_>("Life_"),         entry<Speaker_>("Speaker_"),
        entry<Board_>("Board_"), entry<Bush1_>("Bush1_"),       entry<Bush2_>("Bush2_"),
        entry<Home_>("Home_"),   entry<Levels_>("Levels_"),     entry<Log_>("Log_"),
        entry<Peg_>("Peg_"),     entry<Rock1_>("Rock1_"),       entry<Rock2_>("Rock2_"),
        entry<Rock3_>("Rock3_"), entry<Shroom_>("Shroom_"),     entry<Sign_>("Sign_"),
        entry<Tree1_>("Tree1_"), entry<Tree2_>("Tree2_"),       entry<Youtube_>("Youtube_"),
    };
    return all;
}

std::unique_ptr<Actor> makeActor(const ClassBinding& binding, std::string* error) {
    for (const ActorClass& cls : actorClasses()) {
        if (cls.className != binding.className) continue;
        try {
            FormSpec form = chooseForm(cls.className, cls.forms, binding.form);
            if (binding.settings.is_object()) form.settings.merge_patch(binding.settings);
            return cls.make(form);
        } catch (const FormError& e) {
            if (error) *error = "symbol " + binding.symbol + ": " + e.what();
            return nullptr;
        }
    }
    if (error)
        *error = "symbol " + binding.symbol + ": no actor class \"" + binding.className + "\"";
    return nullptr;
}

void registerActorClasses(ClassRegistry& registry) {
    for (const ActorClass& cls : actorClasses()) {
        registry.add(cls.className, [](const ClassBinding& binding) -> std::unique_ptr<Clip> {
            return makeActor(binding);
        });
    }
}

}  // namespace wh
