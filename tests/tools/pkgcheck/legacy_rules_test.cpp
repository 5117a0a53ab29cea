// The checker's rules for the legacy packages: the real ones pass, and copies of them broken in
// one place each report that fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "legacy/legacy_classes.h"
#include "runtime/content/class_registry.h"
#include "tests/support/scratch_dir.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, with no error raised here.
std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the checker reads it. Opening it this way drops the old contents.
    std::ofstream(file) << text;
}

// Replaces the first `count` occurrences (all when 0) of `from` in the file.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to,
               int count = 0) {
    std::string text = read(file);
    size_t at = 0;
    // The limit is tested before the search, so a count of 4 stops after four replacements, while
    // 0 runs until nothing more is found. With 0, `from` must not be empty: an empty string is
    // found at every position and the loop would not end.
    for (int n = 0; (count == 0 || n < count) && (at = text.find(from, at)) != std::string::npos;
         ++n) {
        text.replace(at, from.size(), to);
        // Steps past the inserted text so that a replacement containing `from` is not matched
        // again: putting "aa" for "a" at 0 resumes at 2.
        at += to.size();
    }
    // When nothing matched, the file goes back unchanged and without complaint; the case then
    // fails because its expected error is missing.
    write(file, text);
}

// The errors pkgcheck finds in `package` of a copy of the legacy packages broken by `breakIt`.
std::vector<std::string> errorsOf(const std::string& package,
                                  const std::function<void(const fs::path&)>& breakIt) {
    test::ScratchDir scratch("wh-pkgcheck-legacy");
    // The copies below need their parent folder to exist, and ScratchDir only picks the path.
    fs::create_directories(scratch.path);
    const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
    for (const char* name : {"legacy", "common", "level1", "level_0"})
        fs::copy(source / name, scratch.path / name, fs::copy_options::recursive);
    // Runs after the copying and before the check, and is given the copy's root, so the real
    // packages stay untouched.
    breakIt(scratch.path);
    ClassRegistry registry;
    registerLegacyClasses(registry);
    Options options;
    options.root = scratch.path;
    Report report;
    checkPackage(options, package, registry, report);
    std::vector<std::string> out;
    // Findings of another severity are dropped, so they cannot fail a test here. The texts are
    // copied out because the report ends with this call.
    for (const Finding& f : report.findings())
        if (f.severity == Severity::Error) out.push_back(f.text);
    return out;
}

// Matches part of a message, so a case need not spell out the whole text. An empty list gives
// false.
bool has(const std::vector<std::string>& errors, const std::string& part) {
    for (const std::string& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

// The baseline for the tests below: with no errors in the unbroken copies, an error there comes
// from the breakage.
TEST(LegacyRules, TheLegacyPackagesPass) {
    for (const char* package : {"level1", "level_0"}) {
        const auto errors = errorsOf(package, [](const fs::path&) {});
        EXPECT_TRUE(errors.empty()) << package << ": " << (errors.empty() ? "" : errors.front());
    }
}

TEST(LegacyRules, EachBrokenRuleOfThePrototypeFieldIsReported) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"four sheep fewer",
         [](const fs::path& root) {
             // The closing quote keeps longer ids such as Sheep_A_frames out of the match. Turning
             // four sheep into bushes leaves 8 placed, the number at which the field is already
             // won.
             replaceIn(root / "level1/stage.svg", "<use href=\"#Sheep_\"", "<use href=\"#Bush1_\"",
                       4);
         },
         "level1: 8 sheep placed: the field is won when 8 are left"},
        {"a one-frame contact play",
         [](const fs::path& root) {
             replaceIn(root / "level1/art.svg", "<use href=\"#Sheep_A_frames\"",
                       "<use href=\"#Gear_D_frames\"");
         },
         "the contact play Sheep_A needs at least 2 frames"},
        {"a hero list shorter than the others",
         [](const fs::path& root) {
             replaceIn(root / "level1/art.svg", "<use href=\"#Hero_U_frames\" data-name=\"clip\"",
                       "<use href=\"#Gear_D_frames\" data-name=\"clip\"");
         },
         "the hero's lists D, U, UL and DL need equally many frames"},
        {"a picture that is not the walls' size",
         [](const fs::path& root) {
             // Without overwrite_existing the copy would fail, as map.jpg is already there.
             fs::copy_file(fs::path(WH_SOURCE_DIR) / "tests/runtime/render/data/stripes.jpg",
                           root / "level1/map.jpg", fs::copy_options::overwrite_existing);
         },
         "map.jpg is 24 x 16 but the barrier 960 x 640"},
        {"no picture", [](const fs::path& root) { fs::remove(root / "level1/map.jpg"); },
         "the field's picture does not load"},
        {"a panel without its go-on button",
         [](const fs::path& root) {
             replaceIn(root / "level1/art.svg", "data-name=\"multi_btn\"", "data-name=\"other\"");
         },
         "the panel scr_multi has no button multi_btn"},
        {"no gear button",
         [](const fs::path& root) {
             replaceIn(root / "level1/stage.svg", "data-name=\"gear\"", "data-name=\"cog\"");
         },
         "the stage has no gear (ProtoGear)"},
    };
    // Each case gets a fresh copy, so faults do not add up, and EXPECT lets the later cases run
    // after a failure.
    for (const Case& c : cases) {
        const auto errors = errorsOf("level1", c.breakIt);
        EXPECT_TRUE(has(errors, c.says)) << c.what << ": " << errors.size() << " error(s)"
                                         << (errors.empty() ? "" : ", first: " + errors.front());
    }
}

TEST(LegacyRules, EachBrokenRuleOfTheOldMenuIsReported) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"a one-frame button",
         [](const fs::path& root) {
             // The closing symbol tag in the pattern limits the match to a clip that ends its
             // symbol, and the count of 1 changes only the first such button.
             replaceIn(root / "level_0/art.svg",
                       "<use href=\"#Large_IDL_frames\" data-name=\"clip\"/>\n</symbol>",
                       "<use href=\"#Home_IDL_frames\" data-name=\"clip\"/>\n</symbol>", 1);
         },
         "the button list Large_D needs at least 2 frames"},
        {"no speaker",
         [](const fs::path& root) {
             replaceIn(root / "level_0/stage.svg", "data-name=\"speaker\"", "data-name=\"horn\"");
         },
         "the stage has no speaker (MenuSpeaker)"},
        {"a dog with lists of different lengths",
         [](const fs::path& root) {
             replaceIn(root / "level_0/art.svg", "<use href=\"#Dog1_UL_frames\" data-name=\"clip\"",
                       "<use href=\"#Sheep1_DL_frames\" data-name=\"clip\"");
         },
         "the dog's lists DL and UL need equally many frames"},
    };
    for (const Case& c : cases) {
        const auto errors = errorsOf("level_0", c.breakIt);
        // A failure may come with no errors at all, so front() is called only on a list that has
        // one.
        EXPECT_TRUE(has(errors, c.says)) << c.what << ": " << errors.size() << " error(s)"
                                         << (errors.empty() ? "" : ", first: " + errors.front());
    }
}

}  // namespace
}  // namespace wh::pkgcheck
