/*
 * Works out the creation values for one binding. chooseForm copies a form out of the class's list,
 * and applySettings then overwrites the flags that the manifest names. Both throw FormError for a
 * request that does not fit.
 */
#include "actors/actor_form.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace wh {

FormSpec chooseForm(std::string_view className, const std::vector<FormSpec>& forms,
                    std::string_view formName) {
    // Gathered before the lookup because two of the errors below quote it; an unnamed form is
    // listed as (standard).
    std::string known;
    for (const FormSpec& f : forms) {
        if (!known.empty()) known += ", ";
        known += f.name.empty() ? "(standard)" : "\"" + f.name + "\"";
    }
    if (formName.empty()) {
        // A class's only form is returned even when it has a name of its own, so its binding may
        // omit the form.
        if (forms.size() == 1) return forms.front();
        throw FormError("class " + std::string(className) +
                        " has several forms and the binding names none; its forms: " + known);
    }
    for (const FormSpec& f : forms) {
        if (f.name == formName) return f;
    }
    if (forms.size() == 1 && forms.front().name.empty()) {
        throw FormError("class " + std::string(className) + " has a single form and no form \"" +
                        std::string(formName) + "\"; leave \"form\" out of its binding");
    }
    throw FormError("class " + std::string(className) + " has no form \"" + std::string(formName) +
                    "\"; its forms: " + known);
}

namespace {

// Maps each manifest key to the FormSpec flag it sets. A new setting needs a bool member there, a
// row here and a larger array size.
constexpr std::array<std::pair<std::string_view, bool FormSpec::*>, 4> kSettings = {{
    {"dropsSheep", &FormSpec::dropsSheep},
    {"blastOnContactArea", &FormSpec::blastOnContactArea},
    {"newStepOnDrop", &FormSpec::newStepOnDrop},
    {"newStepAfterStrike", &FormSpec::newStepAfterStrike},
}};

}  // namespace

void applySettings(FormSpec& form, const nlohmann::json& settings) {
    if (settings.is_null()) return;
    if (!settings.is_object()) throw FormError("its settings are no object");
    for (const auto& [key, value] : settings.items()) {
        auto it = std::find_if(kSettings.begin(), kSettings.end(),
                               [&key](const auto& s) { return s.first == key; });
        if (it == kSettings.end()) {
            std::string known;
            for (const auto& s : kSettings) {
                if (!known.empty()) known += ", ";
                known += "\"" + std::string(s.first) + "\"";
            }
            throw FormError("no setting \"" + key + "\"; the settings: " + known);
        }
        // Strict: the number 1 or the string "true" is refused as well.
        if (!value.is_boolean()) throw FormError("setting \"" + key + "\" must be true or false");
        // Written as each key is reached, so a later bad key throws with earlier flags already
        // changed; the form is then only partly set and should be discarded.
        form.*(it->second) = value.get<bool>();
    }
}

}  // namespace wh
