/*
 * Pairs each class name with a function that makes a fresh object of that class, in one static
 * table. Registration and the name list both read that table, so the names reported and the names
 * registered cannot drift apart. A further class needs a single new row.
 */
#include "legacy/legacy_classes.h"

#include <functional>
#include <memory>
#include <utility>

#include "legacy/menu_classes.h"
#include "legacy/proto_classes.h"
#include "legacy/proto_panels.h"
#include "runtime/content/class_registry.h"

namespace wh {

namespace {

using Maker = std::function<std::unique_ptr<Clip>()>;

// T needs a default constructor and must derive from Clip, since the new object is handed on as a
// std::unique_ptr<Clip>.
template <class T>
std::pair<std::string, Maker> entry(const char* name) {
    return {name, [] { return std::make_unique<T>(); }};
}

const std::vector<std::pair<std::string, Maker>>& classes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The order of the rows is the order legacyClassNames reports.
    static const std::vector<std::pair<std::string, Maker>> all = {
        entry<ProtoHero>("ProtoHero"),
        entry<ProtoSheep>("ProtoSheep"),
        entry<ProtoWolf>("ProtoWolf"),
        entry<ProtoCoin>("ProtoCoin"),
        entry<ProtoAction>("ProtoAction"),
        entry<ProtoGear>("ProtoGear"),
        entry<ProtoDpad>("ProtoDpad"),
        entry<ProtoBush1>("ProtoBush1"),
        entry<ProtoBush2>("ProtoBush2"),
        entry<ProtoGrass1>("ProtoGrass1"),
        entry<ProtoBeginPanel>("ProtoBeginPanel"),
        entry<ProtoMultiPanel>("ProtoMultiPanel"),
        entry<MenuBack>("MenuBack"),
        entry<MenuLarge>("MenuLarge"),
        entry<MenuLogo>("MenuLogo"),
        entry<MenuMedium>("MenuMedium"),
        entry<MenuSmall>("MenuSmall"),
        entry<MenuSpeaker>("MenuSpeaker"),
        entry<MenuHomeIcon>("MenuHomeIcon"),
        entry<MenuLevelsIcon>("MenuLevelsIcon"),
        entry<MenuNums>("MenuNums"),
        entry<MenuWorld>("MenuWorld"),
        entry<MenuBush2>("MenuBush2"),
        entry<MenuRock1>("MenuRock1"),
        entry<MenuShroom>("MenuShroom"),
        entry<MenuCloud>("MenuCloud"),
        entry<MenuDog>("MenuDog"),
        entry<MenuSheep>("MenuSheep"),
    };
    return all;
}

}  // namespace

void registerLegacyClasses(ClassRegistry& registry) {
    for (const auto& [name, make] : classes()) {
        // These classes have no forms: a binding that names one makes nothing.
        registry.add(name, [make](const ClassBinding& binding) -> std::unique_ptr<Clip> {
            // With the form empty, each call makes a new object, so two uses of "MenuDog" never
            // share one.
            if (!binding.form.empty()) return nullptr;
            return make();
        });
    }
}

const std::vector<std::string>& legacyClassNames() {
    // The lambda runs once, on the first call; later calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, make] : classes()) out.push_back(name);
        return out;
    }();
    return names;
}

}  // namespace wh
