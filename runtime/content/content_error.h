#pragma once
// One fault found in a package's content: which file, where in it, and what is wrong.

#include <string>

namespace wh {

struct ContentError {
    std::string file;     // the file as the package names it (or its path)
    int line = 0;         // 1-based; 0 when the fault has no line (a missing file, say)
    std::string element;  // the element or key at fault; may be empty
    std::string message;  // what is wrong, e.g. "bad path data at 'x'"

    // "file:line: <element>: message"; the line and the element are left out when unknown.
    std::string text() const;
};

}  // namespace wh
