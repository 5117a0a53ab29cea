// The package checker's level rules over level 1 and over broken copies of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "actors/actor_classes.h"
#include "actors/cast_classes.h"
#include "runtime/content/class_registry.h"
#include "tests/support/scratch_dir.h"
#include "tools/pkgcheck/checker.h"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// Errors of the checker over a copy of level 1 changed by `edit` (given the copy's folder).
std::vector<std::string> errorsOf(const std::function<void(const fs::path&)>& edit) {
    const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
    const test::ScratchDir scratch("wh_level_check");
    const fs::path& root = scratch.path;
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(source / "common", root / "common", fs::copy_options::recursive);
    fs::copy(source / "level_1", root / "level_1", fs::copy_options::recursive);
    edit(root / "level_1");
    ClassRegistry classes;
    registerActorClasses(classes);
    registerCastClasses(classes);
    pkgcheck::Options options;
    options.root = root;
    pkgcheck::Report report;
    pkgcheck::checkPackage(options, "level_1", classes, report);
    std::vector<std::string> errors;
    for (const auto& f : report.findings()) {
        if (f.severity == pkgcheck::Severity::Error) errors.push_back(f.text);
    }
    fs::remove_all(root);
    return errors;
}

void replaceIn(const fs::path& file, const std::regex& pattern, const std::string& with) {
    writeFile(file, std::regex_replace(readFile(file), pattern, with));
}

TEST(LevelPackageCheck, LevelOneIsClean) {
    EXPECT_EQ(errorsOf([](const fs::path&) {}), std::vector<std::string>{});
}

TEST(LevelPackageCheck, EachBrokenRuleIsReported) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> edit;
        const char* expected;  // part of one error
    };
    const std::vector<Case> cases = {
        {"a named instance missing",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg",
                       std::regex(R"(  <use href="#Denied_" data-name="no_play"[^\n]*\n)"), "");
         },
         "no instance named \"no_play\""},
        {"a named instance of the wrong class",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(href="#Medium_" data-name="btn_gear")"),
                       R"(href="#Large_" data-name="btn_gear")");
         },
         "\"btn_gear\" (symbol Large_) must be bound to the class Medium_"},
        {"a walk of four frames",
         [](const fs::path& d) {
             replaceIn(d / "cast.svg", std::regex(R"(<g data-frame="[5-8]">)"), "<g>");
         },
         "Hound_IDL has 4 frame(s); at least 6"},
        {"no sheep",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(  <use href="#Sheep_"[^\n]*\n)"), "");
         },
         "at least one sheep"},
        {"a sheep outside the meadow",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(<use href="#Sheep_" x="[^"]*" y="[^"]*")"),
                       R"(<use href="#Sheep_" x="-900" y="-700")");
         },
         "cannot be reached inside the walls"},
        {"a sheep in the pond",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(<use href="#Sheep_" x="[^"]*" y="[^"]*")"),
                       R"(<use href="#Sheep_" x="40" y="310")");
         },
         "stands inside the walls"},
        {"a pen inside the pond",
         [](const fs::path& d) {
             replaceIn(
                 d / "cast.svg", std::regex(R"(<path d="[^"]*" fill="#0000ff" data-name="goal")"),
                 R"(<path d="M 290 465 L 310 465 L 310 475 L 290 475 Z" fill="#0000ff" data-name="goal")");
         },
         "the pen (barrier.goal) cannot be reached"},
        {"no air",
         [](const fs::path& d) {
             replaceIn(d / "cast.svg", std::regex(R"(data-name="air")"), R"(data-name="sky")");
         },
         "no filled shape named \"air\""},
        {"a small map",
         [](const fs::path& d) {
             replaceIn(d / "stage.svg", std::regex(R"(<use href="#Map_level_1")"),
                       R"(<use href="#Rock2_")");
         },
         "must be a plain clip"},
        {"a missing sound",
         [](const fs::path& d) {
             replaceIn(d.parent_path() / "common" / "package.json",
                       std::regex(R"(\s*"TickTock": "[^"]*",)"), "");
         },
         "no sound TickTock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> errors = errorsOf(c.edit);
        bool found = false;
        for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "errors: " << ::testing::PrintToString(errors);
    }
}

}  // namespace
}  // namespace wh::test
