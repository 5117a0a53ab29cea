#pragma once
// Our own client of the social network, in place of the platform's client library: it logs the
// player in through the network's OAuth dialog shown in a web view (authorization code with
// PKCE and a checked `state`), makes the graph requests the score flow needs, gives the
// profile-picture address and logs out. The access token lives in this object's memory only;
// nothing here writes to the trace.
//
// Continuations come between frames: those of network answers from HttpClient::poll(), the
// others (initialisation, log-out, a login that cannot start) from pump().

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/net/http.h"
#include "runtime/net/web_view.h"
#include "shell/web_settings.h"

namespace wh {

struct SocialProfile {
    std::string id;  // decimal digits
    std::string name;
    std::string locationName;  // empty when the profile has no location
};

class SocialClient {
  public:
    using Done = std::function<void()>;
    using LoginDone = std::function<void(const std::optional<SocialProfile>&)>;
    using ApiDone = std::function<void(const std::optional<nlohmann::json>&)>;

    SocialClient(const WebSettings& settings, HttpClient& http);

    void init(const std::string& appId, Done done);
    // Shows the login dialog in `view` and waits for the dialog to return to the login
    // redirect address; the continuation gets the profile, or nothing when the login failed,
    // was cancelled or answered with a `state` other than ours. A new login replaces a pending
    // one (whose continuation is then never called).
    void login(WebView& view, const std::vector<std::string>& permissions,
               const std::string& display, LoginDone done);
    // The picture of a user, in a form such as "square".
    std::string imageUrl(const std::string& userId, const std::string& form) const;
    // A graph request (path from "/") as the logged-in user; nothing on any failure.
    void api(const std::string& path, ApiDone done);
    void logout(Done done);

    void pump();
    // Drops every pending continuation and the token.
    void cancelAll();
    bool loggedIn() const { return !token_.empty(); }
    // Whether the settings name everything a login needs.
    bool configured() const;

  private:
    struct Login {
        unsigned epoch = 0;
        std::string state;
        std::string verifier;
        LoginDone done;
        bool waiting = false;  // for the redirect
    };
    void onLoginLocation(unsigned epoch, const WebLocation& location);
    void fail(unsigned epoch);
    void exchangeCode(unsigned epoch, const std::string& code);
    void fetchProfile(unsigned epoch);
    void later(std::function<void()> step);
    void track(HttpCall call);
    std::vector<std::string> authorisation() const;
    std::string clientId() const;

    const WebSettings& settings_;
    HttpClient& http_;
    std::string appId_;
    std::string token_;
    Login login_;
    unsigned epoch_ = 0;  // raised by every login and by cancelAll
    unsigned cancels_ = 0;
    std::vector<HttpCall> calls_;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace wh
