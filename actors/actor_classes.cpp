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

// Makes `cls`'s actor for the binding, or nullptr with `error` set on a form it lacks.
std::unique_ptr<Actor> makeFromClass(const ActorClass& cls, const ClassBinding& binding,
                                     std::string* error) {
    try {
        FormSpec form = chooseForm(cls.className, cls.forms, binding.form);
        if (binding.settings.is_object()) form.settings.merge_patch(binding.settings);
        return cls.make(form);
    } catch (const FormError& e) {
        if (error) *error = "symbol " + binding.symbol + ": " + e.what();
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<Actor> makeFromClasses(const std::vector<ActorClass>& classes,
                                       const ClassBinding& binding, std::string* error,
                                       std::string_view kind) {
    for (const ActorClass& cls : classes) {
        if (cls.className == binding.className) return makeFromClass(cls, binding, error);
    }
    if (error) {
        *error = "symbol " + binding.symbol + ": no " + std::string(kind) + " class \"" +
                 binding.className + "\"";
    }
    return nullptr;
}

void registerClasses(ClassRegistry& registry, const std::vector<ActorClass>& classes) {
    // Each factory keeps its own copy of the class, so the list need not outlive the registry.
    for (const ActorClass& cls : classes) {
        registry.add(cls.className, [cls](const ClassBinding& binding) -> std::unique_ptr<Clip> {
            return makeFromClass(cls, binding, nullptr);
        });
    }
}

const std::vector<ActorClass>& actorClasses() {
    static const std::vector<ActorClass> all = {
        classEntry<Back_>("Back_"),         classEntry<Book_>("Book_"),
        classEntry<Invite>("Invite"),       classEntry<Large_>("Large_"),
        classEntry<Logo_>("Logo_"),         classEntry<Medium_>("Medium_"),
        classEntry<Reset_>("Reset_"),       classEntry<Score_>("Score_"),
        classEntry<Small_>("Small_"),       classEntry<Nums_>("Nums_"),
        classEntry<Numsmall_>("Numsmall_"), classEntry<Action_>("Action_"),
        classEntry<Clock_>("Clock_"),       classEntry<Denied_>("Denied_"),
        classEntry<Gear_>("Gear_"),         classEntry<Pause_>("Pause_"),
        classEntry<PauseBG_>("PauseBG_"),   classEntry<ScoreBG_>("ScoreBG_"),
        classEntry<Dpad_>("Dpad_"),         classEntry<Life_>("Life_"),
        classEntry<Speaker_>("Speaker_"),   classEntry<Board_>("Board_"),
        classEntry<Bush1_>("Bush1_"),       classEntry<Bush2_>("Bush2_"),
        classEntry<Home_>("Home_"),         classEntry<Levels_>("Levels_"),
        classEntry<Log_>("Log_"),           classEntry<Peg_>("Peg_"),
        classEntry<Rock1_>("Rock1_"),       classEntry<Rock2_>("Rock2_"),
        classEntry<Rock3_>("Rock3_"),       classEntry<Shroom_>("Shroom_"),
        classEntry<Sign_>("Sign_"),         classEntry<Tree1_>("Tree1_"),
        classEntry<Tree2_>("Tree2_"),       classEntry<Youtube_>("Youtube_"),
    };
    return all;
}

std::unique_ptr<Actor> makeActor(const ClassBinding& binding, std::string* error) {
    return makeFromClasses(actorClasses(), binding, error, "actor");
}

void registerActorClasses(ClassRegistry& registry) {
    registerClasses(registry, actorClasses());
}

}  // namespace wh
