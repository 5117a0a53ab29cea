// The content rules of the home package: what the home screen looks up when it is set up.

#include "screens/home/home_content.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

void checkHomePackage(const Package& package, Report& report) {
    if (package.screenClass() != "HomeScreen") return;
    for (const std::string& fault : checkHomeContent(package.library()))
        report.error(package.name() + ": " + fault);
}

}  // namespace wh::pkgcheck
