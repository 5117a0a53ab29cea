/*
 * Checks the two filters that names in a package must pass: checkPackagePath, which explains a
 * refusal through the caller's string, and isPackageName, which just answers yes or no.
 */
#include "runtime/content/package_path.h"

#include <gtest/gtest.h>

namespace wh {
namespace {

TEST(PackagePath, AcceptsPlainRelativePaths) {
    std::string fault;
    for (const char* path : {"stage.svg", "art/sky.png", "a_b-c.d/e.wav"})
        EXPECT_TRUE(checkPackagePath(path, fault)) << path << ": " << fault;
}

TEST(PackagePath, RejectsPathsThatCouldLeaveThePackage) {
    struct Case {
        const char* path;
        const char* fault;
    };
    const Case cases[] = {
        {"", "empty"},
        {"/etc/passwd", "relative"},
        {"../home/x.svg", "\"..\""},
        {"art/../../x.svg", "\"..\""},
        {"..", "\"..\""},
        {"./stage.svg", "normalised"},
        {"art//sky.png", "normalised"},
        {"art/", "name a file"},
        {"art\\sky.png", "'/'"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(checkPackagePath(c.path, fault)) << c.path;
        // A fragment is matched, not the whole message, so the wording around it may change while
        // the quoted piece stays.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.path << ": " << fault;
    }
}

TEST(PackagePath, PackageNames) {
    for (const char* name : {"home", "level_7", "common"}) EXPECT_TRUE(isPackageName(name));
    // Capitals, dashes, dots and slashes each refuse a name, which keeps a package name from
    // acting as a path.
    for (const char* name : {"", "Home", "level-7", "../x", "a/b", "a.b"})
        EXPECT_FALSE(isPackageName(name)) << name;
}

}  // namespace
}  // namespace wh
