#pragma once
// The rules on how a package's SVG files read: what the reader dropped or does not draw, and the
// stage's page size.

#include "runtime/content/package.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

// Whether the package is one of the game's own (a folder of the project's ressources/).
bool isGamePackage(const Package& package);

// Reports every warning of the package's SVG files as a warning, except that for the game's own
// packages (`gamePackage`) what the game draws without (masks, filters, markers) is an error:
// its art must draw as designed. Warns when the stage's page is not the 480 x 320 units of the
// design stage.
void checkSvgContent(const Package& package, Report& report, bool gamePackage);

}  // namespace wh::pkgcheck
