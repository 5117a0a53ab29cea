// The maker's page, the invite dialog, local pages for missing settings, the advert banner,
// and the settings layers.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "shell/advert_banner.h"
#include "shell/web_addresses.h"
#include "tests/shell/web_fakes.h"

namespace wh {
namespace {

using test::WebRig;

TEST(WebPanels, EachOpeningReplacesThePanelAndCloseDisposesIt) {
    WebRig rig;
    rig.make();
    // The home screen writes the record's view before each web state; the shell hands it on.
    const ViewRect at{20, 30, 510, 360};
    rig.record.view = at;
    rig.panels->openMakerPage(at);
    EXPECT_TRUE(rig.panels->swv_isActive());
    EXPECT_EQ(rig.lastView().loads, (std::vector<std::string>{rig.net.server.base()}));
    EXPECT_EQ(rig.lastView().viewport.x, 20);
    EXPECT_EQ(rig.lastView().viewport.width, 510);
    EXPECT_TRUE(rig.lastView().shown);

    rig.panels->invite_init();
    // One live view and the first one disposed: the old panel is replaced, not merely hidden
    // beneath the new one.
    EXPECT_EQ(rig.views.liveCount(), 1);
    EXPECT_TRUE(rig.views.views()[0]->disposed);
    // Every value percent-encoded, in the dialog's order; no login, with or without a uid.
    EXPECT_EQ(rig.lastView().loads.back(),
              rig.net.server.base() +
                  "/dialog/apprequests?app_id=4242&message=Save%20the%20sheep%20..save%20the%20"
                  "world&redirect_uri=" +
                  percentEncode(rig.net.server.base() + "/woolhaven/score_view.php") +
                  "&display=touch");
    // invite_init() takes no rectangle, so 510 can only come from the record's view; the rig's own
    // default would give 340.
    EXPECT_EQ(rig.lastView().viewport.width, 510);
    // Headless views note addresses without fetching them, so a request seen here would be one the
    // panels sent themselves, such as a step of the login.
    EXPECT_TRUE(rig.net.server.seen().empty());

    rig.panels->closePanel();
    EXPECT_FALSE(rig.panels->swv_isActive());
    EXPECT_EQ(rig.views.liveCount(), 0);
    rig.panels->closePanel();  // with nothing open: only the flag
    EXPECT_FALSE(rig.panels->swv_isActive());
}

TEST(WebPanels, ScoreTableAddressCarriesTheStoredUidEncoded) {
    WebSettings s;
    s.makerSite = "https://maker.example";
    s.advertSite = "https://ads.example";
    // The comma belongs to the stored uid and travels as %2C.
    EXPECT_EQ(scoreTableAddress(s, "1001,"),
              "https://maker.example/woolhaven/score_view.php?uid=1001%2C");
    EXPECT_EQ(scoreCreateAddress(s), "https://maker.example/woolhaven/score_create.php");
    EXPECT_EQ(advertAddress(s), "https://ads.example/woolhaven/leadbolt.html");
    // A valid uid is one or more digits and then exactly one comma. The bad ones lack the digits
    // or the comma, double the comma, hold a letter or a leading space, or go on after the comma.
    for (const char* good : {"1,", "1001,", "0123456789,"}) EXPECT_TRUE(validUid(good)) << good;
    for (const char* bad : {"", ",", "1", "1,,", "1a,", " 1,", "1001,&x=1"})
        EXPECT_FALSE(validUid(bad)) << bad;
}

TEST(WebPanels, AnEmptySettingShowsALocalPageSayingSo) {
    WebRig rig;
    WebSettings none;  // nothing set: no maker's site, no social network, no advert
    rig.make(none);
    auto saysSo = [&](const char* what) {
        const auto& loads = rig.lastView().loads;
        // Exactly one load: the local page came first, with no attempt at an address built from an
        // empty setting. A fatal failure here leaves only the lambda, and the test goes on.
        ASSERT_EQ(loads.size(), 1u) << what;
        EXPECT_EQ(loads[0].rfind("local:", 0), 0u) << what;
        EXPECT_NE(loads[0].find("not"), std::string::npos) << what;
        EXPECT_TRUE(rig.lastView().shown) << what;
    };
    rig.panels->openMakerPage(ViewRect{0, 0, 340, 240});
    saysSo("maker's page");
    rig.panels->invite_init();
    saysSo("invite");
    rig.panels->score_init();
    saysSo("score table");
    // Lets a stray request finish before the server's list is checked, so that a late one could
    // not be missed.
    rig.settle();
    EXPECT_EQ(rig.views.liveCount(), 1);
    EXPECT_TRUE(rig.net.server.seen().empty());

    // A social network without an application identifier: the login view says so and the flow
    // ends there.
    WebRig social;
    WebSettings s = social.net.settings();
    // All other settings stay filled in, so the missing identifier is the one thing that can stop
    // the login.
    s.socialAppId.clear();
    social.make(s);
    social.panels->score_init();
    // This page appears in the course of the login flow, so the test pumps until the step is
    // traced, unlike the pages above, which are there as soon as the call returns.
    ASSERT_TRUE(social.until([&] { return social.traced("loginHandler"); }));
    EXPECT_EQ(social.lastView().loads.back().rfind("local:", 0), 0u);
    EXPECT_TRUE(social.net.server.seen().empty());

    // No advert site: no banner at all.
    rig.panels->createAd();
    // Back on the first rig, whose advert site is empty: showing after a creation that made
    // nothing must be harmless.
    rig.panels->showAd();
    EXPECT_FALSE(rig.panels->banner().exists());
}

TEST(WebPanels, AMakersSiteThatCannotBeReachedShowsTheLocalPage) {
    WebRig rig;
    rig.make();
    rig.panels->openMakerPage(ViewRect{0, 0, 340, 240});
    rig.views.failLoad(rig.lastView(), rig.net.server.base());
    // The panels are pumped before the result is checked, so the failure may be handled at the
    // next frame rather than inside the view's own report.
    rig.pump();
    ASSERT_EQ(rig.views.liveCount(), 1);
    const auto& loads = rig.lastView().loads;
    // The address that failed is load 0 and the local page load 1 of the same view: the panel is
    // kept, not opened anew.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1],
              "local:The maker's page is not available: the maker's site cannot be reached.");
    EXPECT_TRUE(rig.lastView().shown);
    EXPECT_TRUE(rig.panels->swv_isActive());
}

// ---------------------------------------------------------------------------------------------
// The advert banner

SaveRecord deviceRecord(int w, int h) {
    SaveRecord r;
    r.screenW = w;
    r.screenH = h;
    // The scale follows the height against 320: 480 gives 1.5 and 720 gives 2.25.
    r.scales = h / 320.0;
    return r;
}

TEST(AdvertBanner, ViewportSitsAtTheScreensBottomLeft) {
    struct Case {
        int w, h;
        Rect expected;
    };
    // The expected values fit an origin at the corner of a 480 by 320 stage centred on the screen,
    // with a 320 by 50 banner scaled by the height. For 800 by 480 the screen's left edge is (480
    // - 800) / 2 = -160 and its bottom 320 + 80 = 400, so a banner 75 high starts at 325. For 1280
    // by 720 the sum gives 520 - 112.5 = 407.5 and the position is the whole number 407, while the
    // height keeps its half.
    const Case cases[] = {
        {480, 320, {0, 270, 320, 50}},
        {800, 480, {-160, 325, 480, 75}},
        {960, 640, {-240, 380, 640, 100}},
        {1280, 720, {-400, 407, 720, 112.5}},
    };
    for (const auto& c : cases) {
        const Rect r = AdvertBanner::viewportFor(deviceRecord(c.w, c.h));
        // Exact comparison works because the scales 1, 1.5, 2 and 2.25 and their products here
        // have exact binary forms.
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.expected.height) << c.w << "x" << c.h;
    }
}

class Banner : public ::testing::Test {
  protected:
    void SetUp() override {
        // Replaces the whole record before make(), so the platform, score and view from the rig's
        // constructor are gone and the banner is laid out for an 800 by 480 screen.
        rig.record = deviceRecord(800, 480);
        rig.make();
        rig.panels->createAd();
        rig.pump();
    }
    // The banner is the first view made, and the list keeps disposed views, so this stays readable
    // after the banner has been dropped.
    const HeadlessViewRecord& ad() const { return *rig.views.views().front(); }
    std::string page() const { return rig.net.server.base() + "/woolhaven/leadbolt.html"; }
    WebRig rig;
};

TEST_F(Banner, CreatedHiddenShownAtTheViewportAndReloadedAtEachHiding) {
    EXPECT_EQ(ad().loads, (std::vector<std::string>{page()}));
    EXPECT_FALSE(ad().shown);
    rig.panels->showAd();
    rig.panels->showAd();  // a replay: it stays where it is
    rig.pump();
    EXPECT_TRUE(ad().shown);
    EXPECT_EQ(ad().viewport.x, -160);
    EXPECT_EQ(ad().viewport.y, 325);
    EXPECT_EQ(ad().viewport.width, 480);
    EXPECT_EQ(ad().viewport.height, 75);
    rig.panels->hideAd();
    rig.pump();  // its own reload is no navigation away
    EXPECT_FALSE(ad().shown);
    // One load from the creation and one from the hiding; the two calls of showAd() added none.
    EXPECT_EQ(ad().loads, (std::vector<std::string>{page(), page()}));
    EXPECT_TRUE(rig.panels->banner().exists());
    EXPECT_TRUE(rig.lifecycle.openedAddresses().empty());
}

TEST_F(Banner, AFollowedLinkDropsTheBannerAndOpensTheBrowser) {
    // Hidden, and the page moves by itself (a redirect of the advert): it stays.
    rig.views.navigate(ad(), "https://ads.example/rotate", false);
    rig.pump();
    EXPECT_TRUE(rig.panels->banner().exists());
    // The player follows the advert while the banner is hidden.
    rig.views.navigate(ad(), "https://shop.example/offer?id=3", true);
    rig.pump();
    EXPECT_FALSE(rig.panels->banner().exists());
    EXPECT_TRUE(ad().disposed);
    EXPECT_EQ(rig.lifecycle.openedAddresses(),
              (std::vector<std::string>{"https://shop.example/offer?id=3"}));
    // Gone for the run: a later level shows nothing, hiding reloads nothing.
    rig.panels->showAd();
    rig.panels->hideAd();
    // Nothing shown and still a single view in the list: showAd() neither revives the dropped
    // banner nor makes another.
    EXPECT_EQ(rig.views.shownCount(), 0);
    EXPECT_EQ(rig.views.views().size(), 1u);
}

TEST_F(Banner, OnlyWebAddressesReachTheSystemBrowser) {
    for (const char* address : {"file:///etc/passwd", "intent://scan/#Intent;scheme=zxing;end",
                                "market://details?id=1", "javascript:alert(1)", "myapp://open"}) {
        // A rig for each address, since a followed link drops the banner for the rest of the run.
        WebRig fresh;
        fresh.make();
        fresh.panels->createAd();
        fresh.panels->showAd();
        fresh.views.navigate(*fresh.views.views().front(), address, true);
        fresh.pump();
        EXPECT_TRUE(fresh.lifecycle.openedAddresses().empty()) << address;
        // The banner goes even though no browser opens: refusing the address does not undo the
        // player's leaving the page.
        EXPECT_FALSE(fresh.panels->banner().exists()) << address;
    }
}

// ---------------------------------------------------------------------------------------------
// Settings

TEST(WebSettingsFile, LayersOverrideKeyByKey) {
    // Three layers, later ones winning: the shipped file, the player's file under XDG_CONFIG_HOME,
    // then the file named by the variable. socialAppId is "1", "2" and "3" in turn and ends as
    // "3".
    test::ScratchDir dir("wh-settings");
    std::filesystem::create_directories(dir.path / "config" / "woolhaven");
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it; writing to the same path again replaces its content.
        std::ofstream(p) << text;
    };
    const auto shipped = dir.path / "shipped.json";
    write(shipped, R"({"makerSite":"https://maker.example/","advertSite":"",
                       "socialAppId":"1","socialGraph":"https://graph.example"})");
    write(dir.path / "config" / "woolhaven" / "settings.json",
          R"({"advertSite":"https://ads.example","socialAppId":"2"})");
    const auto named = dir.path / "named.json";
    // Mixes good values with refused ones. A refused value counts as not given, so makerSite and
    // socialGraph keep what the shipped file said.
    write(named, R"({"socialAppId":"3","makerSite":"file:///etc","colour":"red",
                     "socialGraph":7,"socialDialogHost":"http://127.0.0.1:9/",
                     "socialTokenEndpoint":"http://graph.example/oauth/access_token",
                     "socialLoginDialog":"http://www.example/dialog/oauth",
                     "socialLoginRedirect":"http://127.0.0.1:9/cb"})");
    // HOME leads nowhere, so the player's file can only be found through XDG_CONFIG_HOME.
    std::map<std::string, std::string> vars = {{"XDG_CONFIG_HOME", (dir.path / "config").string()},
                                               {"HOME", "/nonexistent"},
                                               {kWebSettingsVariable, named.string()}};
    EnvironmentLookup env = [&vars](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        // An unset variable is nullopt, which is distinct from one set to empty text.
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
    CapturingTrace trace;
    const WebSettings s = loadWebSettings(shipped, env, trace);
    EXPECT_EQ(s.makerSite, "https://maker.example");  // trailing "/" dropped; file: refused
    EXPECT_EQ(s.advertSite, "https://ads.example");   // the player's file
    EXPECT_EQ(s.socialAppId, "3");                    // the named file
    EXPECT_EQ(s.socialGraph, "https://graph.example");
    // Plain http is accepted here; the stricter rule applies to the login and token addresses
    // below.
    EXPECT_EQ(s.socialDialogHost, "http://127.0.0.1:9");
    // What carries a token or a code goes over https, or stays on this machine.
    EXPECT_EQ(s.socialTokenEndpoint, "");
    EXPECT_EQ(s.socialLoginDialog, "");
    EXPECT_EQ(s.socialLoginRedirect, "http://127.0.0.1:9/cb");
    EXPECT_TRUE(trace.contains("\"socialTokenEndpoint\" is not an https address"));
    EXPECT_TRUE(trace.contains("\"socialLoginDialog\" is not an https address"));
    EXPECT_TRUE(trace.contains("\"makerSite\" is not an http or https address"));
    EXPECT_TRUE(trace.contains("unknown key \"colour\""));
    EXPECT_TRUE(trace.contains("\"socialGraph\" is not text"));

    // A damaged file is traced and changes nothing.
    write(named, "{ not json");
    // A new trace, so messages from the first load cannot satisfy the check below.
    CapturingTrace again;
    // With the named file unreadable the player's "2" shows through: one damaged layer does not
    // take the others with it.
    EXPECT_EQ(loadWebSettings(shipped, env, again).socialAppId, "2");
    EXPECT_TRUE(again.contains("is not one JSON object"));
    EXPECT_EQ(playerSettingsFile(env), dir.path / "config" / "woolhaven" / "settings.json");
}

TEST(WebSettingsFile, ShippedDefaultsLeaveTheMakersSitesEmpty) {
    CapturingTrace trace;
    // The lookup knows no variable, so settings on the machine running the test cannot mix with
    // the shipped ones.
    const WebSettings s = loadWebSettings(
        std::filesystem::path(WH_SOURCE_DIR) / "ressources" / "shell" / kWebSettingsFile,
        [](std::string_view) { return std::optional<std::string>(); }, trace);
    // An empty trace means the shipped file has no unknown key and no refused value.
    EXPECT_TRUE(trace.lines().empty());
    // Empty sites and identifier are what lead to the local pages and the absent banner tested
    // above.
    EXPECT_EQ(s.makerSite, "");
    EXPECT_EQ(s.advertSite, "");
    EXPECT_EQ(s.socialAppId, "");
    // Fields start out empty, so these five checks also show that the shipped file was found and
    // read.
    EXPECT_TRUE(isHttpAddress(s.socialDialogHost));
    EXPECT_TRUE(isHttpAddress(s.socialLoginDialog));
    EXPECT_TRUE(isHttpAddress(s.socialTokenEndpoint));
    EXPECT_TRUE(isHttpAddress(s.socialGraph));
    EXPECT_TRUE(isHttpAddress(s.socialLoginRedirect));
}

}  // namespace
}  // namespace wh
