// Web views whose engine starts at the first showing: nothing of the engine before, everything
// asked before handed over then, and an engine that cannot start leaves inert views.

#include "runtime/net/deferred_web_views.h"

#include <gtest/gtest.h>

#include "runtime/device/trace.h"
#include "runtime/net/headless_web_view.h"

namespace wh {
namespace {

// Starts a headless engine, counting the starts; `fail` makes them fail.
struct EngineRig {
    DeferredWebViews::Engine engine() {
        return [this](std::string& error) -> std::unique_ptr<WebViews> {
            ++starts;
            if (fail) {
                error = "no display";
                return nullptr;
            }
            auto views = std::make_unique<HeadlessWebViews>();
            started = views.get();
            return views;
        };
    }
    int starts = 0;
    bool fail = false;
    HeadlessWebViews* started = nullptr;
    CapturingTrace trace;
};

TEST(DeferredWebViews, TheEngineStartsAtTheFirstShowingAndTakesOverWhatWasAsked) {
    EngineRig rig;
    DeferredWebViews views(rig.engine(), rig.trace);
    // A banner made at start-up, loading its page, hidden: no engine yet.
    auto banner = views.create();
    std::vector<std::string> heard;
    banner->onLocationChange([&](const WebLocation& l) { heard.push_back(l.address); });
    std::vector<std::string> failed;
    banner->onLoadFailed([&](const std::string& address) { failed.push_back(address); });
    banner->load("https://ads.example/first.html");
    banner->load("https://ads.example/woolhaven/leadbolt.html");  // the last load counts
    banner->setViewport({0, 270, 320, 50});
    banner->hide();
    views.pump();
    EXPECT_EQ(rig.starts, 0);
    EXPECT_EQ(views.engine(), nullptr);
    EXPECT_FALSE(banner->shown());
    EXPECT_EQ(banner->location(), "");

    banner->show();
    ASSERT_EQ(rig.starts, 1);
    ASSERT_NE(rig.started, nullptr);
    EXPECT_EQ(views.engine(), rig.started);
    ASSERT_EQ(rig.started->views().size(), 1u);
    const HeadlessViewRecord& real = *rig.started->views()[0];
    EXPECT_EQ(real.loads, std::vector<std::string>{"https://ads.example/woolhaven/leadbolt.html"});
    EXPECT_EQ(real.viewport.y, 270);
    EXPECT_TRUE(real.shown);
    EXPECT_TRUE(banner->shown());

    // From now on every call reaches the real view, reports come back through pump().
    banner->setViewport({0, 200, 480, 75});
    banner->hide();
    banner->loadLocalPage("not available");
    EXPECT_EQ(real.viewport.y, 200);
    EXPECT_FALSE(real.shown);
    EXPECT_EQ(real.loads.back(), "local:not available");
    ASSERT_TRUE(rig.started->navigate(real, "https://ads.example/offer", true));
    views.pump();
    ASSERT_TRUE(rig.started->failLoad(real, "https://ads.example/gone"));
    views.pump();
    EXPECT_EQ(failed, std::vector<std::string>{"https://ads.example/gone"});
    // The listener was the real view's before its first load: every location is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"https://ads.example/woolhaven/leadbolt.html",
                                               "about:blank", "https://ads.example/offer"}));

    // A second view, shown at once, uses the same engine; disposing views disposes theirs.
    auto panel = views.create();
    panel->show();
    panel->loadBlank();
    EXPECT_EQ(rig.starts, 1);
    ASSERT_EQ(rig.started->views().size(), 2u);
    EXPECT_EQ(rig.started->views()[1]->loads, std::vector<std::string>{"about:blank"});
    panel.reset();
    banner.reset();
    EXPECT_EQ(rig.started->liveCount(), 0);
}

TEST(DeferredWebViews, AnEngineThatCannotStartIsReportedOnceAndItsViewsStayEmpty) {
    EngineRig rig;
    rig.fail = true;
    DeferredWebViews views(rig.engine(), rig.trace);
    auto first = views.create();
    first->load("https://maker.example");
    first->show();
    auto second = views.create();
    second->show();
    second->load("https://maker.example");
    views.pump();
    EXPECT_EQ(rig.starts, 1);
    EXPECT_EQ(views.engine(), nullptr);
    EXPECT_EQ(first->location(), "");
    EXPECT_EQ(rig.trace.lines(),
              std::vector<std::string>{"web panels and the advert banner are off: no display"});
}

}  // namespace
}  // namespace wh
