#pragma once
// The package checker over a broken copy of a level package: the level and the common package
// it includes are copied to a scratch folder, changed, and checked with the game's classes.

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "actors/game_classes.h"
#include "runtime/content/class_registry.h"
#include "tests/support/scratch_dir.h"
#include "tools/pkgcheck/checker.h"

namespace wh::test {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

inline void replaceIn(const std::filesystem::path& file, const std::regex& pattern,
                      const std::string& with) {
    writeFile(file, std::regex_replace(readFile(file), pattern, with));
}

// Errors of the checker over a copy of `package` changed by `edit` (given the copy's folder;
// the copy of `common` lies beside it), copied under the name `as` when it is given (level 1's
// content as level 27's package).
inline std::vector<std::string> errorsOfCopy(
    const std::string& package, const std::function<void(const std::filesystem::path&)>& edit,
    std::string as = "") {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(WH_SOURCE_DIR) / "ressources";
    const ScratchDir scratch("wh_level_check");
    const fs::path& root = scratch.path;
    fs::create_directories(root);
    fs::copy(source / "common", root / "common", fs::copy_options::recursive);
    if (as.empty()) as = package;
    fs::copy(source / package, root / as, fs::copy_options::recursive);
    edit(root / as);
    ClassRegistry classes;
    registerGameClasses(classes);
    pkgcheck::Options options;
    options.root = root;
    pkgcheck::Report report;
    pkgcheck::checkPackage(options, as, classes, report);
    std::vector<std::string> errors;
    for (const auto& f : report.findings()) {
        if (f.severity == pkgcheck::Severity::Error) errors.push_back(f.text);
    }
    return errors;
}

}  // namespace wh::test
