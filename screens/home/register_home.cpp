#include "screens/home/register_home.h"

#include "game/screen_registry.h"
#include "runtime/content/package.h"
#include "runtime/device/device.h"
#include "screens/home/home_screen.h"

namespace wh {

namespace {

// What the screen found missing in its package, in one trace line, so a screen that cannot work
// as it should never comes without a message.
void traceWhatItLacks(const HomeScreen& screen, const Library& library, Trace& trace) {
    std::string lacks;
    for (const std::string& name : screen.missing()) lacks += " " + name;
    if (const Actor* speaker = screen.view().speaker; speaker && !speaker->barrier())
        lacks += " speaker.barrier";
    if (!library.bitmap("Sky")) lacks += " Sky";
    if (!library.exists("ButtonHit")) lacks += " ButtonHit";
    if (!lacks.empty()) trace.line("home: the package lacks" + lacks);
}

}  // namespace

void registerHomeScreen(ScreenRegistry& screens, Random* random, Trace* trace) {
    screens.add("HomeScreen", [random, trace](Package& package) -> std::unique_ptr<LoadedScreen> {
        auto screen = std::make_unique<HomeScreen>(package.library(), random);
        if (trace) traceWhatItLacks(*screen, package.library(), *trace);
        return screen;
    });
}

}  // namespace wh
