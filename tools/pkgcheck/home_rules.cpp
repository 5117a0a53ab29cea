// The content rules of the home package: what the home screen looks up when it is set up.

#include "runtime/display/container.h"
#include "screens/home/home_content.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

void checkHomePackage(const Package& package, Report& report) {
    if (package.screenClass() != "HomeScreen") return;
    for (const std::string& fault : checkHomeContent(package.library()))
        report.error(package.name() + ": " + fault);
    // The home map is drawn at the barrier's size.
    std::vector<ContentError> errors;  // reported by the rule that makes the stage
    if (auto stage = package.library().createStage(errors)) {
        if (DisplayObject* barrier = stage->getChildByName("barrier")) {
            const Rect b = barrier->getBounds(barrier);
            checkMapAtLargestScreen(package.name() + ": ", b.width, b.height, report);
        }
    }
}

}  // namespace wh::pkgcheck
