/*
 * Writes trace lines to stderr and searches captured ones.
 */
#include "runtime/device/trace.h"

#include <cstdio>

namespace wh {

void StderrTrace::line(std::string_view text) {
    // The precision bounds the output, as the view need not be null-terminated.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

bool CapturingTrace::contains(std::string_view part) const {
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace wh
