#include "tools/pkgcheck/checker.h"

#include <algorithm>
#include <set>

#include "app/game_screens.h"
#include "runtime/audio/recording_audio.h"
#include "runtime/content/manifest.h"
#include "runtime/content/package_path.h"
#include "runtime/host/headless_host.h"
#include "shell/package_screen_loader.h"
#include "shell/screen_loader.h"

namespace wh::pkgcheck {

namespace fs = std::filesystem;

void Report::add(Severity severity, std::string text) {
    for (const auto& finding : findings_)
        if (finding.severity == severity && finding.text == text) return;
    findings_.push_back({severity, std::move(text)});
}

int Report::count(Severity severity) const {
    return static_cast<int>(
        std::count_if(findings_.begin(), findings_.end(),
                      [&](const Finding& f) { return f.severity == severity; }));
}

std::vector<std::string> packagesUnder(const fs::path& root) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.is_directory(ec) && fs::exists(entry.path() / "package.json", ec))
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// With --allow-unknown-classes: every class named by the package or its includes that the
// registry lacks is made as a plain Clip, with a warning.
ClassRegistry allowUnknown(const Options& options, const std::string& name,
                           const ClassRegistry& registry, Report& report) {
    ClassRegistry allowing = registry;
    std::set<std::string> visited;
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
        std::string current = pending.back();
        pending.pop_back();
        if (!visited.insert(current).second) continue;
        std::string fault;
        auto folder = resolvePackageFolder(options.root, current, fault);
        if (!folder) continue;  // the load reports it
        std::vector<ContentError> ignored;
        auto manifest = readManifest(*folder, current + "/package.json", ignored);
        if (!manifest) continue;
        for (const auto& include : manifest->include) pending.push_back(include);
        for (const auto& [symbol, binding] : manifest->classes) {
            if (allowing.has(binding.className)) continue;
            report.warning(current + "/package.json: \"classes\".\"" + symbol + "\": class \"" +
                           binding.className +
                           "\" is not a class of the game (made as a plain clip)");
        }
        for (const auto& [symbol, binding] : manifest->classes)
            if (!allowing.has(binding.className))
                allowing.add(binding.className,
                             [](const ClassBinding&) { return std::make_unique<Clip>(); });
    }
    return allowing;
}

}  // namespace

namespace {

// A package the shell loads as a screen is judged as the game loads it: through the game's own
// loading code, its screen made by the game's screen classes in a headless runtime, and of the
// kind the shell takes it as. Returns the package for the content rules whenever it loaded, so
// a refused one is still told every fault the rules find.
// The package's sounds load into `audio`, which must outlive it.
std::unique_ptr<Package> loadAsTheGameDoes(const Options& options, const std::string& name,
                                           ScreenKind kind, const ClassRegistry& classes,
                                           AudioOutput& audio, Report& report) {
    HeadlessHost host;
    ScreenRegistry screens;
    registerGameScreens(screens, host.runtime());
    std::vector<ContentError> faults;
    std::string error;
    ScreenPackage loaded =
        loadScreenPackage(options.root, name, classes, audio, screens, faults, error);
    for (const auto& fault : faults) report.add(fault);
    if (!loaded.package) return nullptr;  // its faults say why
    if (!loaded.screen) {
        std::string said;
        for (const auto& line : host.trace().lines()) said += " (" + line + ")";
        report.error(name + ": the game refuses the package: " + error + said);
    } else if (!screenFits(*loaded.screen, kind)) {
        report.error(name + ": the package's screen is no " + screenKindName(kind) +
                     " screen, so the game refuses it");
    }
    loaded.screen.reset();
    return std::move(loaded.package);
}

}  // namespace

void checkPackage(const Options& options, const std::string& name, const ClassRegistry& registry,
                  Report& report) {
    ClassRegistry used =
        options.allowUnknownClasses ? allowUnknown(options, name, registry, report) : registry;
    RecordingAudio audio;  // before the package, which plays into it
    std::unique_ptr<Package> package;
    if (const auto kind = screenKindOfPackage(name)) {
        package = loadAsTheGameDoes(options, name, *kind, used, audio, report);
        if (!package) return;  // its faults are reported
    } else {
        std::vector<ContentError> errors;
        package = Package::load(options.root, name, used, audio, errors);
        for (const auto& fault : errors) report.add(fault);
        if (!package) {
            if (errors.empty()) report.error(name + ": the package does not load");
            return;
        }
    }
    for (const auto& rule : rules()) rule.check(*package, report);
}

int run(const Options& options, const ClassRegistry& registry, std::ostream& out) {
    std::vector<std::string> names =
        options.packages.empty() ? packagesUnder(options.root) : options.packages;
    Report report;
    if (names.empty()) report.error(options.root.string() + ": no packages found");
    // A whole ressources folder must hold what the game cannot do without.
    if (options.packages.empty()) {
        for (const std::string& needed : packagesTheGameNeeds())
            if (std::find(names.begin(), names.end(), needed) == names.end())
                report.error(needed + ": no such package under " + options.root.string() +
                             ", and the game needs it");
    }
    for (const auto& name : names) checkPackage(options, name, registry, report);
    for (const auto& finding : report.findings())
        out << (finding.severity == Severity::Error ? "error: " : "warning: ") << finding.text
            << "\n";
    int errorCount = report.count(Severity::Error);
    out << "pkgcheck: " << names.size() << " package(s), " << errorCount << " error(s), "
        << report.count(Severity::Warning) << " warning(s)\n";
    return errorCount == 0 ? 0 : 1;
}

}  // namespace wh::pkgcheck
