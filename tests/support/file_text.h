#pragma once
// Whole files as text, for tests that prepare folders and look at what the code left in them.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace wh::test {

// The bytes of a file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a file by `text`, making its folders.
inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace wh::test
