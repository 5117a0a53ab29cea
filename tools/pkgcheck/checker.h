#pragma once
// The package checker: loads packages as the game does and runs a list of content rules over
// each one that loads. Every fault is reported with its place; the run fails on any error.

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

struct Options {
    std::filesystem::path root;
    std::vector<std::string> packages;  // empty: every folder under root with a package.json
    // Unknown class names are warnings instead of errors (their symbols are made as plain clips).
    bool allowUnknownClasses = false;
};

// Names of the folders under `root` that hold a package.json, sorted.
std::vector<std::string> packagesUnder(const std::filesystem::path& root);

// Loads one package with `registry` and runs every rule over it.
void checkPackage(const Options& options, const std::string& name, const ClassRegistry& registry,
                  Report& report);

// Checks every package the options name; prints the findings and a summary to `out`. Returns
// the process exit code: 0 when no errors were found, 1 otherwise.
int run(const Options& options, const ClassRegistry& registry, std::ostream& out);

}  // namespace wh::pkgcheck
