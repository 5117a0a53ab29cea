#include "screens/home/register_home.h"

#include "game/screen_registry.h"
#include "runtime/content/package.h"
#include "screens/home/home_screen.h"

namespace wh {

void registerHomeScreen(ScreenRegistry& screens, Random* random) {
    screens.add("HomeScreen", [random](Package& package) -> std::unique_ptr<LoadedScreen> {
        return std::make_unique<HomeScreen>(package.library(), random);
    });
}

}  // namespace wh
