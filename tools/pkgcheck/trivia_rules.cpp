// The content rules of the trivia package: what the trivia screen looks up when it is made and
// set up, and the question bank it reads from the package's folder.

#include "screens/trivia/trivia_content.h"
#include "tools/pkgcheck/checker.h"

namespace wh::pkgcheck {

void checkTriviaPackage(const Package& package, Report& report) {
    if (package.screenClass() != "TriviaScreen") return;
    for (const std::string& fault : checkTriviaContent(package))
        report.error(package.name() + ": " + fault);
}

}  // namespace wh::pkgcheck
