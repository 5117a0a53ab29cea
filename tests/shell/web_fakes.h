/*
 * Serves the score, token and graph endpoints from one loopback server and joins it to headless
 * views, a real HTTP client, a trace and a save record, so that a test can drive WebPanels from
 * outside. A test builds a WebRig, sets the replies or the record it wants, calls make(), then
 * mixes panel calls with pump() or until(). Server handlers and the test run on different threads,
 * so reply strings pass through set() and get() under one mutex, while statuses and hold flags are
 * atomics. Returning from the login dialog also hands the fake the code challenge its token
 * endpoint will check.
 */
#pragma once
// The score server and the social network as one loopback fake, and a rig that runs the real
// web layer (WebPanels) on headless web views and real HTTP against it.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/save_record.h"
#include "runtime/device/lifecycle.h"
#include "runtime/device/trace.h"
#include "runtime/net/curl_http.h"
#include "runtime/net/headless_web_view.h"
#include "runtime/net/oauth.h"
#include "runtime/net/url.h"
#include "shell/web_panels.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scratch_dir.h"

namespace wh::test {

inline constexpr const char* kCreate = "/woolhaven/score_create.php";
inline constexpr const char* kUpdate = "/woolhaven/score_update.php";
inline constexpr const char* kToken = "/oauth/access_token";

class FakeNetwork {
  public:
    FakeNetwork() {
        server.post(kCreate, [this](const httplib::Request&, httplib::Response& res) {
            // Waits before createReply is read, so a text set while the request is held is the one
            // that goes out.
            if (holdCreate) server.gate().wait();
            res.set_content(get(createReply), "text/plain");
        });
        server.post(kUpdate, [this](const httplib::Request&, httplib::Response& res) {
            // Comes before the hold: with a status other than 200 the reply is immediate and has
            // no body, whatever holdUpdate says.
            if (updateStatus != 200) {
                res.status = updateStatus;
                return;
            }
            if (holdUpdate) server.gate().wait();
            res.set_content(get(updateReply), "text/plain");
        });
        server.post(kToken, [this](const httplib::Request& req, httplib::Response& res) {
            if (holdToken) server.gate().wait();
            // The verifier is hashed again and compared with the challenge returnFromLogin()
            // stored, so a right code with another login's verifier still gets 400.
            const bool good =
                req.get_param_value("code") == "good-code" &&
                pkceChallenge(req.get_param_value("code_verifier")) == get(challenge) &&
                req.get_param_value("client_id") == "4242";
            if (!good) {
                res.status = 400;
                return;
            }
            res.set_content(
                nlohmann::json{{"access_token", get(token)}, {"token_type", "bearer"}}.dump(),
                "application/json");
        });
        server.get("/me", [this](const httplib::Request& req, httplib::Response& res) {
            if (!authorised(req, res)) return;
            res.set_content(get(me), "application/json");
        });
        server.get("/me/friends", [this](const httplib::Request& req, httplib::Response& res) {
            if (!authorised(req, res)) return;
            // Looked at after the token, so a wrong token gives 401 even when a friends failure is
            // set.
            if (friendsStatus != 200) {
                res.status = friendsStatus;
                return;
            }
            res.set_content(get(friends), "application/json");
        });
    }

    // All services share one host, so a test tells their requests apart by path. The application
    // id has to match the client_id the token handler expects.
    WebSettings settings() const {
        WebSettings s;
        s.makerSite = server.base();
        s.advertSite = server.base();
        s.socialDialogHost = server.base();
        s.socialLoginDialog = server.base() + "/dialog/oauth";
        s.socialTokenEndpoint = server.base() + kToken;
        s.socialGraph = server.base();
        s.socialLoginRedirect = server.base() + "/login_success.html";
        s.socialAppId = "4242";
        return s;
    }

    // `field` has to be one of this object's own reply strings; the lock guards nothing else.
    void set(std::string& field, const std::string& value) {
        std::lock_guard<std::mutex> lock(m_);
        field = value;
    }
    // Returns a copy, so the handler goes on with a stable text after the lock is released.
    std::string get(const std::string& field) {
        std::lock_guard<std::mutex> lock(m_);
        return field;
    }

    LoopbackServer server;
    std::string token = "tok-123";  // what the token endpoint hands out
    std::string createReply = "msg=1";
    std::string updateReply = "msg=1";
    // The id is what ends up in the save record as the uid "1001,", with a comma added.
    std::string me = R"({"id":"1001","name":"Ada Shepherd","location":{"id":"7","name":"Hexham"}})";
    std::string friends = R"({"data":[{"id":"2002","name":"Bo"},{"id":"3003","name":"Cy"}]})";
    std::string challenge;  // the code challenge of the login under way
    std::atomic<int> friendsStatus{200};
    std::atomic<int> updateStatus{200};
    std::atomic<bool> holdToken{false};
    std::atomic<bool> holdCreate{false};
    std::atomic<bool> holdUpdate{false};

  private:
    // Compares with the token as it stands now: changing it after a login turns the one already
    // handed out into a 401.
    bool authorised(const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Authorization") == "Bearer " + get(token)) return true;
        res.status = 401;
        return false;
    }
    std::mutex m_;
};

// Short time-outs: a held reply counts as timed out after 400 ms.
inline CurlHttpOptions quickHttp() {
    CurlHttpOptions options;
    options.connectTimeoutMs = 2000;
    options.totalTimeoutMs = 400;
    return options;
}

struct WebRig {
    WebRig() {
        // EXPECT, because a fatal assertion returns from its function and cannot be used in a
        // constructor.
        EXPECT_TRUE(net.server.start());
        record.platform = "mobile";
        record.score = 57;
        record.view = ViewRect{100, 40, 340, 240};
    }
    void make(const WebSettings& settings) {
        panels = std::make_unique<WebPanels>(settings, views, http, lifecycle, trace);
        // The callback stands where the save-file write would be: it counts the call and reports
        // success, and nothing reaches the disk.
        panels->attach(record, [this] {
            ++writes;
            return true;
        });
    }
    void make() { make(net.settings()); }

    void pump() { panels->pump(); }
    bool until(const std::function<bool()>& done) {
        return pumpUntil([this] { pump(); }, done);
    }
    // Lets every request still running end.
    void settle() {
        until([this] { return http.running() == 0; });
        // The wait above ends on the client's count alone; these pumps let the panels act on the
        // last replies. A request they start is not waited for.
        for (int i = 0; i < 3; ++i) pump();
    }
    bool traced(const std::string& step) const {
        return trace.contains("- - - - - - - - " + step + "()");
    }
    // The steps traced so far, by name.
    std::vector<std::string> steps() const {
        std::vector<std::string> out;
        for (const std::string& line : trace.lines()) {
            const std::string prefix = "- - - - - - - - ";
            // The prefix is 16 characters and "()" two more, so a line of 30 yields a 12-letter
            // name such as loginHandler. Lines of another form stay in the list, in their place,
            // so a comparison shows them.
            if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + 2)
                out.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 2));
            else
                out.push_back("other: " + line);
        }
        return out;
    }
    // The newest view, disposed or not; at least one must have been made.
    const HeadlessViewRecord& lastView() const { return *views.views().back(); }
    // The live panel's record (the one `swv` holds).
    const HeadlessViewRecord* panel() const {
        // Width tells the panel from the banner, so record.view must hold a value and match the
        // rectangle the panel was opened with.
        for (const auto& v : views.views())
            if (!v->disposed && v->shown && v->viewport.width == record.view->width) return v.get();
        return nullptr;
    }

    // The login view has opened the dialog: its address, and the return to our redirect.
    const HeadlessViewRecord* loginView() const {
        // Judged by the last load, so a view that has moved on from the dialog no longer counts.
        for (const auto& v : views.views())
            if (!v->loads.empty() && v->loads.back().find("/dialog/oauth") != std::string::npos)
                return v.get();
        return nullptr;
    }
    std::string loginParam(const std::string& name) const {
        const auto* login = loginView();
        // Empty both without a login view and when the parameter is absent.
        return login ? formValue(queryOf(login->loads.back()), name).value_or("") : "";
    }
    // The dialog returns to the redirect address with `query` (state=ours unless given).
    void returnFromLogin(const std::string& query) {
        const auto* login = loginView();
        ASSERT_NE(login, nullptr);
        // Stored before the navigation, since that return is what leads to the token request
        // checked against it.
        net.set(net.challenge, loginParam("code_challenge"));
        views.navigate(*login, net.settings().socialLoginRedirect + "?" + query, true);
    }
    void loginAs(const std::string& code = "good-code") {
        ASSERT_TRUE(until([this] { return loginView() != nullptr; }));
        // The fragment directly follows the state, so the login succeeds only if the state is read
        // without it.
        returnFromLogin("code=" + code + "&state=" + loginParam("state") + "#_=_");
    }
    std::string table(const std::string& uid) const {
        return net.server.base() + "/woolhaven/score_view.php?uid=" + percentEncode(uid);
    }
    int tablesOpened() const {
        // Counts over disposed views too: the total for the whole run.
        int n = 0;
        for (const auto& v : views.views())
            for (const auto& l : v->loads)
                if (l.find("score_view.php?uid=") != std::string::npos) ++n;
        return n;
    }

    FakeNetwork net;
    HeadlessWebViews views;
    CurlHttp http{quickHttp()};
    ScratchDir docs{"wh-web"};
    // Needs docs constructed first, as its initialiser reads the path.
    BasicLifecycle lifecycle{docs.path};
    CapturingTrace trace;
    SaveRecord record;
    int writes = 0;
    // Declared last and so destroyed first, while the views, client, lifecycle and trace it was
    // built on still exist.
    std::unique_ptr<WebPanels> panels;
};

}  // namespace wh::test
