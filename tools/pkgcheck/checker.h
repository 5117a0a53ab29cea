#pragma once
// The package checker: loads packages through the game's own code and runs a list of content
// rules over each one that loads. Every fault is reported with its place; the run fails on any
// error.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/content/class_registry.h"
#include "runtime/content/content_error.h"
#include "runtime/content/package.h"

namespace wh::pkgcheck {

enum class Severity { Error, Warning };

struct Finding {
    Severity severity;
    std::string text;  // "file:line: <element>: message" or "package: message"
};

class Report {
  public:
    // A finding already reported (shared content checked with every package that includes it)
    // is kept once.
    void add(Severity severity, std::string text);
    void error(std::string text) { add(Severity::Error, std::move(text)); }
    void warning(std::string text) { add(Severity::Warning, std::move(text)); }
    void add(const ContentError& fault, Severity severity = Severity::Error) {
        add(severity, fault.text());
    }
    const std::vector<Finding>& findings() const { return findings_; }
    int count(Severity severity) const;

  private:
    std::vector<Finding> findings_;
};

// A content rule run over every package that loads. Later rules (named instances, frame counts,
// hit areas, level rules) are appended to rules() in rules.cpp.
struct Rule {
    const char* name;
    std::function<void(const Package&, Report&)> check;
};
const std::vector<Rule>& rules();

// A map of `width` by `height` stage units is drawn into one bitmap at the display factor; at
// the factor of the largest screen the game draws it must still fit one (the bitmap's pixel
// bound). Reports an error for `who` ("home: ", "level_7: ") when it does not.
void checkMapAtLargestScreen(const std::string& who, double width, double height, Report& report);

struct Options {
    std::filesystem::path root;
    std::vector<std::string> packages;  // empty: every folder under root with a package.json
    // Unknown class names are warnings instead of errors (their symbols are made as plain clips).
    bool allowUnknownClasses = false;
};

// Registers every class the checker knows: the game's and the legacy screens' (what the pkgcheck
// program checks with).
void registerCheckedClasses(ClassRegistry& registry);

// Names of the folders under `root` that hold a package.json, sorted.
std::vector<std::string> packagesUnder(const std::filesystem::path& root);

// Loads one package with `registry` and runs every rule over it. A package the shell loads as a
// screen (intro, home, trivia, level_N) is loaded through the game's own screen loading, its
// screen made by the game's screen classes, and must be of the kind the shell takes it as.
void checkPackage(const Options& options, const std::string& name, const ClassRegistry& registry,
                  Report& report);

// Checks every package the options name; prints the findings and a summary to `out`. A check of
// a whole root (no packages named) also requires the packages the game needs (the shell's, the
// intro, the home screen, the first level). Returns the process exit code: 0 when no errors were
// found, 1 otherwise.
int run(const Options& options, const ClassRegistry& registry, std::ostream& out);

}  // namespace wh::pkgcheck
