#pragma once
// A scratch folder of one test, unique to the test process, so tests that run at the same time
// (ctest runs each in its own process) never share files. Removed with everything in it when
// the object goes.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace wh::test {

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& stem) {
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::filesystem::path path;  // not created: callers make it as they need it
};

}  // namespace wh::test
