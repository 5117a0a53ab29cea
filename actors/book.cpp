/*
 * Supplies a button on the `Book_` stem with the standard button form.
 */
#include "actors/book.h"

namespace wh {

const std::vector<FormSpec>& Book_::forms() {
    static const std::vector<FormSpec> all = {Button::standardForm()};
    return all;
}

Book_::Book_(const FormSpec& form) : Button("Book_", form) {}

}  // namespace wh
