#pragma once
// Whether a program is installed: tests that need an outside tool (xvfb-run, a window manager)
// skip cleanly without it.

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace wh::test {

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::error_code ec;
        if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, ec))
            return true;
    }
    return false;
}

}  // namespace wh::test
