// The advert banner on the real WebKit views over a real window, clicked with the X server's own
// pointer (XTest): a click in an inner frame of the advert followed by a navigation the page's
// script makes leaves the banner and opens no browser; a click on a link of the page itself
// opens the browser for that link's address alone. Needs an X display (the test
// BannerUnderXvfb.Clicks runs it under xvfb-run); without one it skips.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/device/lifecycle.h"
#include "runtime/net/webkit_views.h"
#include "shell/advert_banner.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/webkit_window.h"

// Last: Xlib's macros would break the headers above.
#include "tests/support/x_desktop.h"

namespace wh {
namespace {

// The views as the banner gets them, with every location report kept on the way.
class RecordingViews : public WebViews {
  public:
    explicit RecordingViews(WebViews& inner) : inner_(inner) {}
    std::unique_ptr<WebView> create() override {
        created.push_back(inner_.create().release());
        return std::make_unique<Recording>(*this, std::unique_ptr<WebView>(created.back()));
    }
    void pump() override { inner_.pump(); }

    std::vector<WebView*> created;  // the real views, for their windows
    std::vector<WebLocation> reports;

  private:
    class Recording : public WebView {
      public:
        Recording(RecordingViews& owner, std::unique_ptr<WebView> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        void setViewport(const Rect& r) override { inner_->setViewport(r); }
        Rect viewport() const override { return inner_->viewport(); }
        void show() override { inner_->show(); }
        void hide() override { inner_->hide(); }
        bool shown() const override { return inner_->shown(); }
        void load(const std::string& address) override { inner_->load(address); }
        void loadBlank() override { inner_->loadBlank(); }
        void loadLocalPage(const std::string& text) override { inner_->loadLocalPage(text); }
        std::string location() const override { return inner_->location(); }
        void onLoadFailed(FailureListener listener) override {
            inner_->onLoadFailed(std::move(listener));
        }
        void onLocationChange(LocationListener listener) override {
            inner_->onLocationChange([this, listener](const WebLocation& l) {
                owner_.reports.push_back(l);
                if (listener) listener(l);
            });
        }

      private:
        RecordingViews& owner_;
        std::unique_ptr<WebView> inner_;
    };
    WebViews& inner_;
};

std::string page(const std::string& body) {
    return "<!DOCTYPE html><html><body style='margin:0;overflow:hidden;font:14px sans-serif'>" +
           body + "</body></html>";
}

// The advert: an inner frame on the left half, a link of the page itself on the right half; once
// the inner frame has moved (a click in it), the page's script moves the whole page.
void serveAdvert(test::LoopbackServer& s) {
    s.get("/woolhaven/leadbolt.html", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            page("<iframe id='inner' src='/inner' style='position:absolute;left:0;top:0;"
                 "width:240px;height:75px;border:0'></iframe>"
                 "<a href='/offer' style='position:absolute;left:240px;top:0;width:240px;"
                 "height:75px;display:block;background:#c33'>offer</a>"
                 "<script>var loads = 0;"
                 "document.getElementById('inner').addEventListener('load', function () {"
                 "  if (++loads == 2) setTimeout(function () {"
                 "    location.href = '/script-target'; }, 300); });</script>"),
            "text/html");
    });
    s.get("/inner", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page("<a href='/inner-next' style='display:block;width:240px;height:75px;"
                             "background:#3a6'>inner</a>"),
                        "text/html");
    });
    for (const char* plain : {"/inner-next", "/script-target", "/landing"}) {
        s.get(plain, [](const httplib::Request&, httplib::Response& res) {
            res.set_content(page("<p>elsewhere</p>"), "text/html");
        });
    }
    // The offer goes through a redirect, as advert links do.
    s.get("/offer",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/landing"); });
}

class BannerClick : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::xDisplayPresent()) GTEST_SKIP() << "no X display";
        std::string error;
        ASSERT_TRUE(game.open(0, 0, error)) << error;
        ASSERT_TRUE(desktop.open());
        views = std::make_unique<RecordingViews>(*game.views);
        serveAdvert(server);
        ASSERT_TRUE(server.start());
        // An 800 by 480 phone: the banner is the bottom 75 pixels of the window's left side.
        record.screenW = 800;
        record.screenH = 480;
        record.scales = 1.5;
        banner = std::make_unique<AdvertBanner>(*views, lifecycle);
        banner->create(server.base() + "/woolhaven/leadbolt.html");
    }
    bool pumpUntil(const std::function<bool()>& done, int ms = 10000) {
        return test::waitFor(
            [&] {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                }
                views->pump();
            },
            done, ms);
    }
    void pumpFor(int ms) {
        pumpUntil([] { return false; }, ms);
    }
    // Shows the banner once its page and inner frame are in.
    void showLoaded() {
        const size_t inner = server.seenAt("/inner").size();
        banner->showAd(record);
        ASSERT_TRUE(pumpUntil([&] { return server.seenAt("/inner").size() > inner; }));
        pumpFor(500);  // laid out and drawn
    }
    // Clicks at (x, y) of the banner until the server sees `path` asked for.
    void clickUntil(int x, int y, const std::string& path) {
        Window root = 0, child = 0;
        int rx = 0, ry = 0;
        Display* d = XOpenDisplay(nullptr);
        root = DefaultRootWindow(d);
        XTranslateCoordinates(d, WebKitViews::nativeWindowOf(*views->created.front()), root, x, y,
                              &rx, &ry, &child);
        XCloseDisplay(d);
        for (int tries = 0; tries < 5 && server.seenAt(path).empty(); ++tries) {
            desktop.click(rx, ry);
            pumpUntil([&] { return !server.seenAt(path).empty(); }, 1500);
        }
        ASSERT_FALSE(server.seenAt(path).empty()) << "the click did not reach " << path;
    }
    bool reported(const std::string& path) const {
        for (const WebLocation& l : views->reports)
            if (l.address == server.base() + path) return true;
        return false;
    }

    // Gone in reverse order: the banner, its views, then the window.
    test::WebKitWindow game;
    test::XDesktop desktop;
    std::unique_ptr<RecordingViews> views;
    test::ScratchDir docs{"wh-banner-click"};
    BasicLifecycle lifecycle{docs.path};
    SaveRecord record;
    test::LoopbackServer server;
    std::unique_ptr<AdvertBanner> banner;
};

TEST_F(BannerClick, OnlyAClickOnTheAdvertsOwnLinkOpensTheBrowserForThatLink) {
    showLoaded();
    // A click in the inner frame, then the page's script moves the page: no browser.
    clickUntil(120, 37, "/inner-next");
    ASSERT_TRUE(pumpUntil([&] { return reported("/script-target"); }));
    pumpFor(200);
    ASSERT_TRUE(banner->exists());
    EXPECT_TRUE(lifecycle.openedAddresses().empty());
    for (const WebLocation& l : views->reports) EXPECT_FALSE(l.userInitiated) << l.address;

    // Shown again with its page fresh, a click on the page's own link: the browser opens that
    // link's address, not where the server sent the banner on.
    banner->hideAd();
    showLoaded();
    clickUntil(360, 37, "/offer");
    ASSERT_TRUE(pumpUntil([&] { return !banner->exists(); }));
    EXPECT_EQ(lifecycle.openedAddresses(), (std::vector<std::string>{server.base() + "/offer"}));
}

}  // namespace
}  // namespace wh
