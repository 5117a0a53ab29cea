// The social score flow against a loopback score server and social network, on headless web
// views: the requests' exact variables, the trace lines, the gate, closing and resetting.

#include <gtest/gtest.h>

#include "shell/web_addresses.h"
#include "tests/shell/web_fakes.h"

namespace wh {
namespace {

using test::kCreate;
using test::kUpdate;
using test::WebRig;

using Steps = std::vector<std::string>;

// The uid is put in the record before make() and score_init(), and that alone selects the short
// path: the steps go from score_init straight to score_update, with no initHandler or login
// between them.
TEST(ScoreFlow, StoredUidSendsTheUpdateAtOnceWithoutTheSocialNetwork) {
    WebRig rig;
    rig.record.uid = "1001,";
    rig.make();
    rig.panels->score_init();
    ASSERT_TRUE(rig.until([&] { return rig.traced("score_get"); }));
    const auto updates = rig.net.server.seenAt(kUpdate);
    // This is an ASSERT because the next line indexes the vector; with no update seen, updates[0]
    // would read past the end.
    ASSERT_EQ(updates.size(), 1u);
    // The closing comma is part of the stored uid, so form encoding turns "1001," into 1001%2C. A
    // uid sent without its comma would fail this exact comparison.
    EXPECT_EQ(updates[0].body, "Uid=1001%2C&Score=57");
    EXPECT_EQ(rig.net.server.seen().size(), 1u);  // nothing else: no login, no graph
    EXPECT_EQ(rig.steps(), (Steps{"score_init", "score_update", "handleUpdate", "score_get"}));
    // The table opens in the panel, over the record's view, percent-encoded.
    ASSERT_NE(rig.panels->swv(), nullptr);
    EXPECT_EQ(rig.lastView().loads, (std::vector<std::string>{rig.table("1001,")}));
    EXPECT_EQ(rig.lastView().viewport.x, 100);
    EXPECT_EQ(rig.lastView().viewport.height, 240);
    EXPECT_TRUE(rig.lastView().shown);
}

// With no uid in the record the flow registers the player first. The test waits for score_get, the
// last step, so the create and update requests have both been answered by the time they are
// examined.
TEST(ScoreFlow, NewPlayerLogsInRegistersAndSeesTheTable) {
    WebRig rig;
    rig.make();
    rig.panels->score_init();
    rig.loginAs();
    ASSERT_TRUE(rig.until([&] { return rig.traced("score_get"); }));

    // The login dialog: authorization code with PKCE, our state, the permission and display.
    EXPECT_EQ(rig.loginParam("client_id"), "4242");
    EXPECT_EQ(rig.loginParam("response_type"), "code");
    EXPECT_EQ(rig.loginParam("scope"), "user_location");
    EXPECT_EQ(rig.loginParam("display"), "touch");
    EXPECT_EQ(rig.loginParam("code_challenge_method"), "S256");
    EXPECT_EQ(rig.loginParam("redirect_uri"), rig.net.settings().socialLoginRedirect);
    // The state is chosen by the login, so there is no constant to compare it with; only a minimum
    // length is pinned.
    EXPECT_GE(rig.loginParam("state").size(), 20u);

    const auto creates = rig.net.server.seenAt(kCreate);
    ASSERT_EQ(creates.size(), 1u);
    const std::string thumb = rig.net.server.base() + "/1001/picture?type=square";
    // The body is compared as one encoded string, so the order of the fields counts as well as
    // their values. Friends is each friend's id followed by a comma, then the player's own uid:
    // "2002," and "3003," and "1001,".
    EXPECT_EQ(creates[0].body, encodeForm({{"Uid", "1001,"},
                                           {"Fullname", "Ada Shepherd"},
                                           {"Thumb", thumb},
                                           {"Friends", "2002,3003,1001,"},
                                           {"City", "Hexham"},
                                           {"Platform", "mobile"}}));
    const auto updates = rig.net.server.seenAt(kUpdate);
    ASSERT_EQ(updates.size(), 1u);
    // The body is the same as for a stored uid: once registered, a new player joins the same path
    // at score_update.
    EXPECT_EQ(updates[0].body, "Uid=1001%2C&Score=57");
    // The graph is asked with the token in a header, never in an address.
    for (const auto& r : rig.net.server.seen()) {
        // One loopback server plays both the score server and the social network, so this loop
        // covers the requests to both, while the header is checked on the two graph paths alone.
        EXPECT_EQ(r.param("access_token"), "") << r.path;
        if (r.path == "/me" || r.path == "/me/friends") {
            EXPECT_EQ(r.authorization, "Bearer tok-123");
        }
    }

    EXPECT_EQ(rig.record.uid, "1001,");
    // The uid is written once, on the reply to the create request; the update that follows must
    // not write the record again.
    EXPECT_EQ(rig.writes, 1);
    // The order is exact. The log-out is not held up by the create reply: logoutHandler comes
    // before handleCreate, because nothing after score_create needs the social network any more.
    EXPECT_EQ(rig.steps(), (Steps{"score_init", "initHandler", "login", "loginHandler",
                                  "handleFriendsLoad", "score_create", "logoutHandler",
                                  "handleCreate", "score_update", "handleUpdate", "score_get"}));
    EXPECT_FALSE(rig.panels->social().loggedIn());
    // The table replaced the login view: one view is left over the game.
    EXPECT_EQ(rig.views.liveCount(), 1);
    EXPECT_TRUE(rig.loginView()->disposed);
    EXPECT_EQ(rig.lastView().loads.back(), rig.table("1001,"));
    // Nothing of the token reached the trace.
    EXPECT_FALSE(rig.trace.contains("tok-123"));
}

// Each of these returns must still reach loginHandler, so that the flow ends instead of hanging,
// and must stop there: no profile request, no create, no table and no uid.
TEST(ScoreFlow, AFailedLoginShowsNothingAndSendsNothing) {
    struct Case {
        const char* name;
        std::string query;  // "STATE" stands for the login's own state
    };
    // Each case is wrong in one respect, so that one check at a time is exercised. The two state
    // cases carry a code that is not the refused one, and the last case carries the right state,
    // so it gets as far as the token exchange.
    const Case cases[] = {
        {"cancelled", "error=access_denied&error_reason=user_denied&state=STATE"},
        {"another state", "code=good-code&state=forged"},
        {"no state", "code=good-code"},
        {"no code", "state=STATE"},
        {"code refused by the token endpoint", "code=bad-code&state=STATE"},
    };
    for (const auto& c : cases) {
        WebRig rig;
        rig.make();
        rig.panels->score_init();
        // The login view has to exist before the return is faked, because the state to send back
        // is read from the dialog's own parameters.
        ASSERT_TRUE(rig.until([&] { return rig.loginView() != nullptr; })) << c.name;
        std::string query = c.query;
        // Two cases do not contain the word and go through unchanged. Without the npos test,
        // replace() would throw std::out_of_range for them; 5 is the length of "STATE".
        if (const auto at = query.find("STATE"); at != std::string::npos)
            query.replace(at, 5, rig.loginParam("state"));
        rig.returnFromLogin(query);
        ASSERT_TRUE(rig.until([&] { return rig.traced("loginHandler"); })) << c.name;
        // The checks below are for things that must not happen. Without letting the rig run on
        // after loginHandler, they could pass merely by looking too early.
        rig.settle();
        EXPECT_EQ(rig.steps(), (Steps{"score_init", "initHandler", "login", "loginHandler"}))
            << c.name;
        EXPECT_TRUE(rig.net.server.seenAt(kCreate).empty()) << c.name;
        EXPECT_TRUE(rig.net.server.seenAt("/me").empty()) << c.name;
        EXPECT_EQ(rig.tablesOpened(), 0) << c.name;
        EXPECT_FALSE(rig.record.uid) << c.name;
    }
}

// The accepted tokens consist of letters, digits and - . _ ~ + /, with = allowed at the end only.
// So "YWJjZA==" passes, while "=tok" and "to=k" are refused for the place of the sign, not for the
// sign itself.
TEST(ScoreFlow, OnlyATokenABearerHeaderCanCarryIsUsed) {
    struct Case {
        // A std::string, because one case has a NUL byte in its middle. As a C string it would end
        // there, and plain "tok" would be tested instead.
        std::string token;
        bool accepted;
    };
    const Case cases[] = {
        {"tok-123", true},
        {"A.b_c~d+e/f9", true},
        {"YWJjZA==", true},
        {"tok\r\nX-Injected: yes", false},
        {"tok\nX-Injected: yes", false},
        {"tok\rX-Injected: yes", false},
        {"tok" + std::string(1, '\0') + "X-Injected: yes", false},
        {"tok en", false},
        {"t\xC3\xB6k", false},  // "tök"
        {"tok\t", false},
        {"=tok", false},
        {"to=k", false},
        {"", false},
    };
    for (const auto& c : cases) {
        WebRig rig;
        rig.net.set(rig.net.token, c.token);
        rig.make();
        rig.panels->score_init();
        rig.loginAs();
        if (c.accepted) {
            // The create request is a sufficient point to wait for: its body contains the
            // profile's id, so /me must have been asked and answered before it.
            ASSERT_TRUE(rig.until([&] { return !rig.net.server.seenAt(kCreate).empty(); }))
                << c.token;
            const auto me = rig.net.server.seenAt("/me");
            ASSERT_EQ(me.size(), 1u) << c.token;
            EXPECT_EQ(me[0].authorization, "Bearer " + c.token);
        } else {
            ASSERT_TRUE(rig.until([&] { return rig.traced("loginHandler"); })) << c.token;
            rig.settle();
            // The login failed as any failed login: nothing more was asked of anyone.
            EXPECT_EQ(rig.steps(), (Steps{"score_init", "initHandler", "login", "loginHandler"}))
                << c.token;
            EXPECT_TRUE(rig.net.server.seenAt("/me").empty()) << c.token;
            EXPECT_TRUE(rig.net.server.seenAt("/me/friends").empty()) << c.token;
            EXPECT_FALSE(rig.panels->social().loggedIn()) << c.token;
        }
        // The requests are searched by parsed header, so a line break that got through would show
        // up as a header of its own. Accepted tokens are checked in the same way.
        for (const auto& r : rig.net.server.seen())
            EXPECT_EQ(r.headers.count("X-Injected"), 0u) << c.token << " " << r.path;
    }
}

// Each block has its own rig, so replies arranged for one case cannot leak into the next.
TEST(ScoreFlow, FriendsDecideTheCreateRequest) {
    {  // no friends result: no create, logged out
        WebRig rig;
        rig.net.friendsStatus = 500;
        rig.make();
        rig.panels->score_init();
        rig.loginAs();
        // The login itself succeeded here, so the flow has to log out again. That is the
        // difference from a refused login, whose steps end at loginHandler with no logoutHandler.
        ASSERT_TRUE(rig.until([&] { return rig.traced("logoutHandler"); }));
        rig.settle();
        EXPECT_EQ(rig.steps(), (Steps{"score_init", "initHandler", "login", "loginHandler",
                                      "handleFriendsLoad", "logoutHandler"}));
        EXPECT_TRUE(rig.net.server.seenAt(kCreate).empty());
        EXPECT_FALSE(rig.panels->social().loggedIn());
    }
    {  // without friends: Friends is "," and Uid; without a location, City is empty
        WebRig rig;
        // An empty list is a valid answer, unlike the error status above, so the create request is
        // still sent.
        rig.net.set(rig.net.friends, R"({"data":[]})");
        rig.net.set(rig.net.me, R"({"id":"1001","name":"Ada"})");
        rig.make();
        rig.panels->score_init();
        rig.loginAs();
        ASSERT_TRUE(rig.until([&] { return !rig.net.server.seenAt(kCreate).empty(); }));
        const auto create = rig.net.server.seenAt(kCreate)[0];
        // The separator is added even when the list before it is empty: "" then "," then "1001,"
        // gives ",1001,".
        EXPECT_EQ(create.param("Friends"), ",1001,");
        EXPECT_EQ(create.param("City"), "");
    }
    {  // only friends' ids that are strings of digits are sent
        WebRig rig;
        // Bad entries are skipped one by one and do not end the list: 5005 stands last and still
        // arrives. The number 3003 is dropped although it has only digits, because it is not a
        // JSON string.
        rig.net.set(rig.net.friends,
                    R"({"data":[{"id":"2002"},{"id":{"x":1}},{"id":3003},{"id":"30a"},)"
                    R"({"id":"4,5"},{"id":""},{"name":"no id"},7,{"id":"5005"}]})");
        rig.make();
        rig.panels->score_init();
        rig.loginAs();
        ASSERT_TRUE(rig.until([&] { return !rig.net.server.seenAt(kCreate).empty(); }));
        EXPECT_EQ(rig.net.server.seenAt(kCreate)[0].param("Friends"), "2002,5005,1001,");
    }
}

// A friend with a bad id is merely left out, but the player's own id becomes the uid, so a bad one
// ends the login before the friends are asked for. The number 1001 is refused like "10a1", and so
// is a profile wrapped in an array.
TEST(ScoreFlow, AProfileIdThatIsNotDigitsEndsTheLogin) {
    for (const char* me : {R"({"id":"10a1","name":"Ada"})", R"({"id":1001,"name":"Ada"})",
                           R"({"id":"1001,&Score=9","name":"Ada"})", R"({"id":"","name":"Ada"})",
                           R"({"name":"Ada"})", R"([{"id":"1001"}])"}) {
        WebRig rig;
        rig.net.set(rig.net.me, me);
        rig.make();
        rig.panels->score_init();
        rig.loginAs();
        ASSERT_TRUE(rig.until([&] { return rig.traced("loginHandler"); })) << me;
        rig.settle();
        EXPECT_EQ(rig.steps(), (Steps{"score_init", "initHandler", "login", "loginHandler"})) << me;
        EXPECT_TRUE(rig.net.server.seenAt("/me/friends").empty()) << me;
        EXPECT_TRUE(rig.net.server.seenAt(kCreate).empty()) << me;
        EXPECT_FALSE(rig.panels->social().loggedIn()) << me;
        EXPECT_FALSE(rig.record.uid) << me;
    }
}

// The rows fit a test on how the reply begins: "msg=12" and "msg=1&a=b" pass, while "a=b&msg=1"
// fails because msg=1 does not come first. Each row is tried on acceptedReply, on the update's
// reply and on the create's.
TEST(ScoreFlow, ReplyTable) {
    struct Case {
        const char* reply;
        bool accepted;
    };
    const Case cases[] = {
        {"msg=1", true}, {"msg=0", false}, {"msg=12", true},     {"a=b", false},
        {"msg=", false}, {"", false},      {"a=b&msg=1", false}, {"msg=1&a=b", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acceptedReply(c.reply), c.accepted) << c.reply;
        // The update's reply decides the table.
        WebRig rig;
        rig.record.uid = "77,";
        rig.net.set(rig.net.updateReply, c.reply);
        rig.make();
        rig.panels->score_init();
        // handleUpdate is traced for refused replies too, which makes it a wait that works for
        // every row; the table can only be counted after settling.
        ASSERT_TRUE(rig.until([&] { return rig.traced("handleUpdate"); })) << c.reply;
        rig.settle();
        EXPECT_EQ(rig.tablesOpened(), c.accepted ? 1 : 0) << c.reply;
        // A refused create reply stores no uid.
        WebRig create;
        // Only the create reply is varied on this rig, so the number of updates shows directly
        // whether the registration was accepted.
        create.net.set(create.net.createReply, c.reply);
        create.make();
        create.panels->score_init();
        create.loginAs();
        ASSERT_TRUE(create.until([&] { return create.traced("handleCreate"); })) << c.reply;
        create.settle();
        EXPECT_EQ(create.record.uid.has_value(), c.accepted) << c.reply;
        EXPECT_EQ(create.writes, c.accepted ? 1 : 0) << c.reply;
        EXPECT_EQ(create.net.server.seenAt(kUpdate).size(), c.accepted ? 1u : 0u) << c.reply;
    }
}

// A failed request is not the same as a refused reply: the steps stop at score_update and
// handleUpdate is never traced. There is no later step to wait for, so the test relies on
// settle().
TEST(ScoreFlow, IoErrorsOpenNoTableAndReportNothing) {
    struct Case {
        const char* name;
        // The function gets both objects because two cases change how the server answers, while
        // the refused connection changes an address, which has to be in the settings before make()
        // is given them.
        std::function<void(WebRig&, WebSettings&)> arrange;
    };
    const Case cases[] = {
        {"server error", [](WebRig& r, WebSettings&) { r.net.updateStatus = 500; }},
        {"refused connection",
         [](WebRig&, WebSettings& s) {
             s.makerSite = "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort());
         }},
        {"time-out", [](WebRig& r, WebSettings&) { r.net.holdUpdate = true; }},
    };
    for (const auto& c : cases) {
        WebRig rig;
        rig.record.uid = "77,";
        WebSettings settings = rig.net.settings();
        c.arrange(rig, settings);
        rig.make(settings);
        rig.panels->score_init();
        rig.settle();
        EXPECT_EQ(rig.steps(), (Steps{"score_init", "score_update"})) << c.name;
        EXPECT_EQ(rig.tablesOpened(), 0) << c.name;
        EXPECT_EQ(rig.views.liveCount(), 0) << c.name;
    }
}

// A new player logged in, the create request sent and its reply held back by the server.
class HeldCreate : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.net.holdCreate = true;
        rig.make();
        rig.panels->score_init();
        rig.loginAs();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can
        // rely on the create request having been started.
        ASSERT_TRUE(rig.until([&] { return rig.traced("score_create"); }));
    }
    WebRig rig;
};

// Closing stops what the player would see, not the registration: the reply is still handled and
// the uid kept, but no update follows and no table opens. A reset, in the next test, drops the
// reply altogether.
TEST_F(HeldCreate, CloseBeforeTheCreateReplyStillStoresTheUid) {
    rig.panels->closePanel();
    EXPECT_EQ(rig.views.liveCount(), 0);  // the login view went with the panel
    rig.net.server.gate().open();
    ASSERT_TRUE(rig.until([&] { return rig.traced("handleCreate"); }));
    rig.settle();
    EXPECT_EQ(rig.record.uid, "1001,");
    EXPECT_EQ(rig.writes, 1);
    EXPECT_TRUE(rig.net.server.seenAt(kUpdate).empty());
    EXPECT_EQ(rig.tablesOpened(), 0);
    EXPECT_EQ(rig.views.liveCount(), 0);
}

TEST_F(HeldCreate, AResetEndsTheFlowAndNothingIsStored) {
    const size_t tracedBefore = rig.trace.lines().size();
    rig.panels->resetConfirmed();
    rig.net.server.gate().open();
    // handleCreate must not appear, so it cannot be waited for. The test waits until no transfer
    // is running, then pumps further so that a completion still queued would be delivered and
    // noticed.
    ASSERT_TRUE(rig.until([&] { return rig.http.running() == 0; }));
    for (int i = 0; i < 20; ++i) rig.pump();
    EXPECT_FALSE(rig.record.uid);
    EXPECT_EQ(rig.writes, 0);
    EXPECT_FALSE(rig.traced("handleCreate"));
    // The log-out already under way may still end; nothing else of the flow runs.
    for (size_t i = tracedBefore; i < rig.trace.lines().size(); ++i)
        EXPECT_EQ(rig.trace.lines()[i], "- - - - - - - - logoutHandler()");
    EXPECT_EQ(rig.views.liveCount(), 0);
}

TEST(ScoreFlow, ClosedDuringTheTokenExchangeTheLoginEndsLoggedOut) {
    WebRig rig;
    rig.net.holdToken = true;
    rig.make();
    rig.panels->score_init();
    rig.loginAs();
    // No step is traced between login and loginHandler, so the arrival of the token request is
    // what shows that the exchange is under way.
    ASSERT_TRUE(rig.until([&] { return rig.net.server.arrivedAt(test::kToken) == 1; }));
    rig.panels->closePanel();
    rig.net.server.gate().open();
    // The login still completes after the panel is closed, so it has to be undone: loginHandler is
    // followed directly by logoutHandler, without a request for friends.
    ASSERT_TRUE(rig.until([&] { return rig.traced("logoutHandler"); }));
    rig.settle();
    EXPECT_EQ(rig.steps(),
              (Steps{"score_init", "initHandler", "login", "loginHandler", "logoutHandler"}));
    EXPECT_FALSE(rig.panels->social().loggedIn());
    EXPECT_TRUE(rig.net.server.seenAt("/me/friends").empty());
    EXPECT_TRUE(rig.net.server.seenAt(kCreate).empty());
    EXPECT_FALSE(rig.record.uid);
    EXPECT_EQ(rig.views.liveCount(), 0);
}

// A known player's update sent, its reply held back by the server, and the panel closed.
class ClosedDuringTheUpdate : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.record.uid = "77,";
        rig.net.holdUpdate = true;
        rig.make();
        rig.panels->score_init();
        // The panel is closed only once the server has the request, so the tests below deal with a
        // reply still to come and not with an update that was never sent.
        ASSERT_TRUE(rig.until([&] { return rig.net.server.arrivedAt(kUpdate) == 1; }));
        rig.panels->closePanel();
        EXPECT_FALSE(rig.panels->swv_isActive());
    }
    WebRig rig;
};

TEST_F(ClosedDuringTheUpdate, NoTableOpensOverTheMakersPageOpenedThen) {
    // A panel is active again when the late reply arrives, so asking whether any panel is open
    // would not be enough to keep the table out; the reply must count only for the panel it was
    // sent from.
    rig.panels->openMakerPage(rig.record.view);
    rig.net.server.gate().open();
    ASSERT_TRUE(rig.until([&] { return rig.traced("handleUpdate"); }));
    rig.settle();
    EXPECT_EQ(rig.tablesOpened(), 0);
    EXPECT_EQ(rig.views.liveCount(), 1);
    EXPECT_EQ(rig.lastView().loads, (std::vector<std::string>{rig.net.server.base()}));
    EXPECT_TRUE(rig.panels->swv_isActive());
}

TEST_F(ClosedDuringTheUpdate, OpenedAgainOnlyTheNewFlowRuns) {
    // The hold is lifted before the second flow starts, so that only the first update was sent
    // under it. Closing does not take that request back: the server sees two updates, but one
    // table opens.
    rig.net.holdUpdate = false;
    rig.panels->score_init();  // opened again before the first reply
    rig.net.server.gate().open();
    ASSERT_TRUE(rig.until([&] { return rig.tablesOpened() == 1; }));
    rig.settle();
    EXPECT_EQ(rig.net.server.seenAt(kUpdate).size(), 2u);
    EXPECT_EQ(rig.tablesOpened(), 1);  // the closed flow opens nothing
    EXPECT_EQ(rig.views.liveCount(), 1);
}

// A usable uid is digits followed by one comma. "1001" lacks the comma, "," lacks the digits and
// "1,2," holds two ids. The value is removed from the record before the login opens, and no update
// is sent with it.
TEST(ScoreFlow, AStoredUidThatIsNotOursIsDroppedAndThePlayerLogsIn) {
    for (const char* bad : {"1001", "12,&uid=3,", "abc,", ",", "1,2,"}) {
        WebRig rig;
        rig.record.uid = bad;
        rig.make();
        rig.panels->score_init();
        ASSERT_TRUE(rig.until([&] { return rig.loginView() != nullptr; })) << bad;
        EXPECT_FALSE(rig.record.uid) << bad;
        EXPECT_TRUE(rig.net.server.seenAt(kUpdate).empty()) << bad;
    }
}

}  // namespace
}  // namespace wh
