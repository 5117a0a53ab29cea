/*
 * Resolves a form name to a copy of its FormSpec, or throws a FormError that tells the manifest's
 * writer which names exist.
 */
#include "actors/actor_form.h"

namespace wh {

FormSpec chooseForm(std::string_view className, const std::vector<FormSpec>& forms,
                    std::string_view formName) {
    std::string known;
    for (const FormSpec& f : forms) {
        if (!known.empty()) known += ", ";
        known += f.name.empty() ? "(standard)" : "\"" + f.name + "\"";
    }
    if (formName.empty()) {
        // A lone form is taken even if it has a name; an empty list falls through to the error.
        if (forms.size() == 1) return forms.front();
        throw FormError("class " + std::string(className) +
                        " has several forms and the binding names none; its forms: " + known);
    }
    for (const FormSpec& f : forms) {
        if (f.name == formName) return f;
    }
    // Asking for "icon" on a class whose only form is unnamed ends here, as there is no name to
    // suggest.
    if (forms.size() == 1 && forms.front().name.empty()) {
        throw FormError("class " + std::string(className) + " has a single form and no form \"" +
                        std::string(formName) + "\"; leave \"form\" out of its binding");
    }
    throw FormError("class " + std::string(className) + " has no form \"" + std::string(formName) +
                    "\"; its forms: " + known);
}

}  // namespace wh
