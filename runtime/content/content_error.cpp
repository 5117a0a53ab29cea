/*
 * Builds the one-line text of a fault, for example `a.svg:12: <use>: bad link`, or `a.svg: bad
 * link`.
 */
#include "runtime/content/content_error.h"

namespace wh {

std::string ContentError::text() const {
    std::string out = file;
    if (line > 0) {
        out += ':';
        out += std::to_string(line);
    }
    if (!element.empty()) {
        out += ": <";
        out += element;
        out += '>';
    }
    out += ": ";
    out += message;
    return out;
}

}  // namespace wh
