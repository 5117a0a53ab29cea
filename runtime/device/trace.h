#pragma once
// Trace outputs: one line per call, to stderr for players or into a list for tests.

#include <string>
#include <vector>

#include "runtime/device/device.h"

namespace wh {

class StderrTrace : public Trace {
  public:
    void line(std::string_view text) override;
};

class CapturingTrace : public Trace {
  public:
    void line(std::string_view text) override { lines_.emplace_back(text); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether some line contains `part`.
    bool contains(std::string_view part) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

}  // namespace wh
