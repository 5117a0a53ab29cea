// What the SVG reader drops or does not draw, as the checker reports it: a warning for anyone's
// package, an error for the game's own when its art would not draw as designed.

#include "tools/pkgcheck/svg_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/recording_audio.h"
#include "runtime/content/class_registry.h"
#include "runtime/content/package.h"

namespace wh::pkgcheck {
namespace {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so the package goes first, while the registry and the
// audio it was loaded with still exist. Keep it declared last.
struct Loaded {
    ClassRegistry registry;
    RecordingAudio audio;
    std::unique_ptr<Package> package;
};

std::unique_ptr<Loaded> load(const fs::path& root, const std::string& name) {
    auto l = std::make_unique<Loaded>();
    std::vector<ContentError> errors;
    l->package = Package::load(root, name, l->registry, l->audio, errors);
    // ASSERT_TRUE would not compile in a function that returns a value, so a failed load is only
    // recorded here and the null package is returned; each test must assert it before
    // dereferencing.
    EXPECT_TRUE(l->package) << (errors.empty() ? "" : errors.front().text());
    return l;
}

// Keeps the report's order, and the tests compare whole vectors, so a reordered, repeated or extra
// finding fails them too.
std::vector<std::string> findings(const Report& report, Severity severity) {
    std::vector<std::string> out;
    for (const Finding& f : report.findings())
        if (f.severity == severity) out.push_back(f.text);
    return out;
}

TEST(SvgRules, MasksAreErrorsOnlyInTheGamesOwnPackages) {
    auto l = load(fs::path(WH_SOURCE_DIR) / "tools/pkgcheck/testdata_rules", "svg_mm_stage");
    ASSERT_TRUE(l->package);
    EXPECT_FALSE(isGamePackage(*l->package));
    const std::string mask = (l->package->folder() / "stage.svg").string() +
                             ":3: <rect>: masks are not supported: drawn without them";
    const std::string page =
        "svg_mm_stage/stage.svg: the stage's page is 377.95 x 377.95 units; the screens expect "
        "480 x 320";

    Report foreign;
    // The last argument alone decides the severity: the same package is checked as foreign here
    // and as the game's own below, although isGamePackage is false for it.
    checkSvgContent(*l->package, foreign, false);
    EXPECT_EQ(findings(foreign, Severity::Warning), (std::vector<std::string>{mask, page}));
    EXPECT_TRUE(findings(foreign, Severity::Error).empty());

    Report own;
    checkSvgContent(*l->package, own, true);
    // Only the mask moves up to an error; the page size stays a warning in both runs.
    EXPECT_EQ(findings(own, Severity::Error), std::vector<std::string>{mask});
    EXPECT_EQ(findings(own, Severity::Warning), std::vector<std::string>{page});
}

TEST(SvgRules, TheGamesPackagesAreThoseOfItsRessourcesFolder) {
    auto l = load(fs::path(WH_SOURCE_DIR) / "ressources", "sample");
    ASSERT_TRUE(l->package);
    EXPECT_TRUE(isGamePackage(*l->package));
    Report report;
    checkSvgContent(*l->package, report, true);
    // No finding of any severity is accepted here, so even a new warning about the sample fails
    // this test.
    EXPECT_TRUE(report.findings().empty());
}

}  // namespace
}  // namespace wh::pkgcheck
