#pragma once
// Helpers for package tests: a temporary ressources folder filled by the test, a tiny PNG, and a
// registry with a test class. The audio output is the runtime's RecordingAudio, the sound files
// tests/support/tiny_wav.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/audio/recording_audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/content_error.h"
#include "tests/support/tiny_wav.h"

namespace wh::test {

// A ressources folder of its own, removed at the end of the test.
class TempRoot {
  public:
    TempRoot() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("wh-package-test-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_ / "ressources");
    }
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    std::filesystem::path root() const { return path_ / "ressources"; }
    std::filesystem::path outside() const { return path_; }

    // Writes root()/relative, making its folders.
    void write(const std::string& relative, const std::string& text) const {
        writeAt(root() / relative, text);
    }
    static void writeAt(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

// A 2 by 2 RGBA PNG.
inline std::string tinyPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
        0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x0c, 0x30, 0x06, 0x00, 0x3e, 0x59, 0x06, 0xfb, 0xc0, 0xe4,
        0xfe, 0x7b, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// An SVG document with the given content inside <defs> and after it.
inline std::string svgDocument(const std::string& defs, const std::string& body = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" height=\"320\">"
           "<defs>" +
           defs + "</defs>" + body + "</svg>";
}

// A compiled class for tests: remembers the binding it was made for.
class BoundClip : public Clip {
  public:
    explicit BoundClip(ClassBinding b) : binding(std::move(b)) {}
    ClassBinding binding;
};

// Knows "Sheep" (any form) and "Picky" (only the form "ok"; other forms make nothing).
inline ClassRegistry testRegistry() {
    ClassRegistry registry;
    registry.add("Sheep", [](const ClassBinding& b) { return std::make_unique<BoundClip>(b); });
    registry.add("Picky", [](const ClassBinding& b) -> std::unique_ptr<Clip> {
        if (b.form != "ok") return nullptr;
        return std::make_unique<BoundClip>(b);
    });
    return registry;
}

inline std::string allText(const std::vector<ContentError>& errors) {
    std::string out;
    for (const auto& e : errors) out += e.text() + "\n";
    return out;
}

}  // namespace wh::test
