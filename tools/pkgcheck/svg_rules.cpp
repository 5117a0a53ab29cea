/*
 * Turns what the SVG reader noted while parsing a package into report entries, then measures the
 * stage's page. The caller passes in whether the package is the game's own, and that flag alone
 * raises undrawn content from warning to error. Nothing is parsed here: the library's documents
 * already hold their warnings.
 */
#include "tools/pkgcheck/svg_rules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "runtime/content/svg_document.h"
#include "runtime/display/stage_size.h"

namespace wh::pkgcheck {

namespace {

// Rounds to two decimals, then strips the zeros std::to_string pads with: 84.666667 gives
// "84.670000", then "84.67"; 480 gives "480.000000", "480." and "480".
std::string units(double v) {
    const double r = std::round(v * 100) / 100;
    std::string text = std::to_string(r);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

bool sameContent(const ContentError& a, const ContentError& b) {
    return a.file == b.file && a.line == b.line && a.element == b.element && a.message == b.message;
}

}  // namespace

bool isGamePackage(const Package& package) {
    namespace fs = std::filesystem;
    std::error_code ec1, ec2;
    const fs::path own = fs::weakly_canonical(fs::path(WH_SOURCE_DIR) / "ressources", ec1);
    // Both paths are made canonical so that a relative folder or one with ".." still compares
    // equal. Only direct children match: ressources/a does, ressources/a/b does not.
    const fs::path folder = fs::weakly_canonical(fs::absolute(package.folder(), ec2), ec2);
    return !ec1 && !ec2 && folder.parent_path() == own;
}

void checkSvgContent(const Package& package, Report& report, bool gamePackage) {
    const Library& library = package.library();
    for (const SvgDocument* doc : library.documents()) {
        const auto& undrawn = doc->undrawn();
        for (const ContentError& w : doc->warnings()) {
            // A warning counts as undrawn only if file, line, element and message all equal an
            // undrawn entry.
            const bool isUndrawn =
                std::any_of(undrawn.begin(), undrawn.end(),
                            [&](const ContentError& u) { return sameContent(u, w); });
            report.add(w, isUndrawn && gamePackage ? Severity::Error : Severity::Warning);
        }
    }
    // The screens lay the stage out on the 480 x 320 design stage: a page of another size
    // (say a document in millimetres whose page was not set to 127 x 84.67 mm) lands elsewhere.
    const SvgDocument* stage = library.stageDocument();
    if (!stage) return;
    const double w = stage->viewportWidth(), h = stage->viewportHeight();
    if (std::abs(w - kStageWidth) > 0.01 || std::abs(h - kStageHeight) > 0.01)
        report.warning(
            package.name() + "/" + package.manifest().stage + ": the stage's page is " +
            (w > 0 && h > 0 ? units(w) + " x " + units(h) + " units" : std::string("not sized")) +
            "; the screens expect " + std::to_string(kStageWidth) + " x " +
            std::to_string(kStageHeight));
}

}  // namespace wh::pkgcheck
