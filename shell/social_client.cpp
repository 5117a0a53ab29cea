/*
 * Logs a player in through an OAuth dialog in a web view and sends graph requests with the token
 * that login earns. Control passes from login() to the location handler, then the code exchange,
 * then the profile request. Each stage carries the epoch it began with, so an answer meant for a
 * replaced or cancelled login is dropped. Graph requests compare cancels_ instead, so they outlast
 * a new login but not cancelAll(). Login failures and results that need no network wait in
 * deferred_ until pump() runs them.
 */
#include "shell/social_client.h"

#include "runtime/net/oauth.h"
#include "runtime/net/url.h"
#include "shell/web_addresses.h"

namespace wh {

namespace {

std::optional<nlohmann::json> parseObject(const std::string& body) {
    // With exceptions turned off, malformed text comes back as a discarded value. Arrays and plain
    // values are refused too, because callers look members up by key, which throws on anything but
    // an object.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

}  // namespace

SocialClient::SocialClient(const WebSettings& settings, HttpClient& http)
    : settings_(settings), http_(http) {}

bool SocialClient::configured() const {
    return !settings_.socialAppId.empty() && !settings_.socialLoginDialog.empty() &&
           !settings_.socialTokenEndpoint.empty() && !settings_.socialGraph.empty() &&
           !settings_.socialLoginRedirect.empty();
}

void SocialClient::later(std::function<void()> step) {
    deferred_.push_back(std::move(step));
}

// Finished handles are swept out whenever a new one arrives, so calls_ does not grow with every
// request made.
void SocialClient::track(HttpCall call) {
    std::erase_if(calls_, [](const HttpCall& c) { return !c.pending(); });
    calls_.push_back(std::move(call));
}

void SocialClient::pump() {
    // The queue is taken over whole, so a step queued by a running step waits for the next pump()
    // instead of extending this loop. cancelAll() can empty deferred_ but not this local list,
    // hence the counter check before each step.
    std::vector<std::function<void()>> now = std::move(deferred_);
    deferred_.clear();
    const unsigned cancels = cancels_;
    for (auto& step : now) {
        if (cancels_ != cancels) return;  // cancelled by an earlier step
        step();
    }
}

void SocialClient::cancelAll() {
    // Raising both counters turns any answer that still arrives into a no-op, whichever counter
    // its callback compares. The application id from init() is kept.
    ++cancels_;
    ++epoch_;
    for (HttpCall& c : calls_) c.cancel();
    calls_.clear();
    deferred_.clear();
    login_ = Login{};
    token_.clear();
}

void SocialClient::init(const std::string& appId, Done done) {
    appId_ = appId;
    later([done = std::move(done)] {
        if (done) done();
    });
}

void SocialClient::login(WebView& view, const std::vector<std::string>& permissions,
                         const std::string& display, LoginDone done) {
    // Resetting login_ drops the earlier continuation uncalled, and the new epoch shuts out that
    // login's late events. Epochs start at 1, while an idle login_ has 0, so a stale callback does
    // not match an idle client either.
    login_ = Login{};
    login_.epoch = ++epoch_;
    login_.done = std::move(done);
    const unsigned epoch = login_.epoch;
    if (!configured()) {
        view.loadLocalPage(
            "The social network is not set up for this game: its login and application "
            "identifier are missing from the settings.");
        fail(epoch);
        return;
    }
    const auto verifier = randomUrlToken(32);
    const auto state = randomUrlToken(16);
    if (!verifier || !state) {
        fail(epoch);
        return;
    }
    login_.verifier = *verifier;
    login_.state = *state;
    login_.waiting = true;
    std::string scope;
    // Joins with commas and no leading one: "a" and "b" give "a,b", and an empty list gives an
    // empty scope.
    for (const std::string& p : permissions) scope += (scope.empty() ? "" : ",") + p;
    const std::string address =
        withQuery(settings_.socialLoginDialog, {{"client_id", clientId()},
                                                {"redirect_uri", settings_.socialLoginRedirect},
                                                {"response_type", "code"},
                                                {"scope", scope},
                                                {"display", display},
                                                {"state", login_.state},
                                                {"code_challenge", pkceChallenge(login_.verifier)},
                                                {"code_challenge_method", "S256"}});
    // The handler is set before the load, so an early location change is not missed.
    view.onLocationChange([this, epoch](const WebLocation& l) { onLoginLocation(epoch, l); });
    view.load(address);
}

void SocialClient::fail(unsigned epoch) {
    later([this, epoch] {
        // Checked again when the step runs, since a new login may have begun meanwhile. It also
        // keeps the continuation to one call: if two failures are queued for one login, the first
        // resets the epoch to 0 and the second stops here.
        if (epoch != login_.epoch) return;
        LoginDone done = std::move(login_.done);
        login_ = Login{};
        if (done) done(std::nullopt);
    });
}

void SocialClient::onLoginLocation(unsigned epoch, const WebLocation& location) {
    if (epoch != login_.epoch || !login_.waiting) return;
    // Only the bases are compared, because the returning address carries the answer in its query
    // and the full strings would differ. Other pages the dialog passes through are ignored.
    if (addressBase(location.address) != addressBase(settings_.socialLoginRedirect)) return;
    // Cleared before the answer is examined, so a second report of the same address cannot start
    // another exchange.
    login_.waiting = false;
    const FormVariables query = queryOf(location.address);
    const auto state = formValue(query, "state");
    const auto code = formValue(query, "code");
    // A return without our state is not the answer to our login: refused.
    if (!state || *state != login_.state || !code || code->empty() || formValue(query, "error")) {
        fail(epoch);
        return;
    }
    exchangeCode(epoch, *code);
}

// Sends the verifier whose challenge went out with the dialog, and the same redirect address, as
// the authorization code flow requires. login_ must therefore still hold this login's values.
void SocialClient::exchangeCode(unsigned epoch, const std::string& code) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.address = settings_.socialTokenEndpoint;
    request.form = {{"client_id", clientId()},
                    {"redirect_uri", settings_.socialLoginRedirect},
                    {"code", code},
                    {"code_verifier", login_.verifier},
                    {"grant_type", "authorization_code"}};
    track(http_.send(
        std::move(request),
        [this, epoch](const HttpReply& reply) {
            // Must come before token_ is written, or a late answer to an old login would overwrite
            // the current token.
            if (epoch != login_.epoch) return;
            const auto json = parseObject(reply.body);
            // Only a token a bearer header can carry as it is: anything else (a line break
            // above all, which would add headers of the server's choosing) fails the login.
            if (!json || !json->contains("access_token") || !(*json)["access_token"].is_string() ||
                !isB64Token((*json)["access_token"].get<std::string>())) {
                fail(epoch);
                return;
            }
            // Stored before the profile is known because api() needs it for the request.
            // loggedIn() is thus already true while the profile is pending, and fetchProfile()
            // takes the token back if the id is unusable.
            token_ = (*json)["access_token"].get<std::string>();
            fetchProfile(epoch);
        },
        [this, epoch](const HttpError&) { fail(epoch); }));
}

void SocialClient::fetchProfile(unsigned epoch) {
    api("/me?fields=id,name,location", [this, epoch](const std::optional<nlohmann::json>& me) {
        if (epoch != login_.epoch) return;
        // The id is required and must be all digits; name and location are optional and stay empty
        // when absent or of another type.
        if (!me || !me->contains("id") || !(*me)["id"].is_string() ||
            !validUserId((*me)["id"].get<std::string>())) {
            token_.clear();
            fail(epoch);
            return;
        }
        SocialProfile profile;
        profile.id = (*me)["id"].get<std::string>();
        if (me->contains("name") && (*me)["name"].is_string())
            profile.name = (*me)["name"].get<std::string>();
        if (me->contains("location") && (*me)["location"].is_object()) {
            const auto& location = (*me)["location"];
            if (location.contains("name") && location["name"].is_string())
                profile.locationName = location["name"].get<std::string>();
        }
        // Moved out before the reset, so the continuation finds login_ idle and may start another
        // login itself.
        LoginDone done = std::move(login_.done);
        login_ = Login{};
        if (done) done(profile);
    });
}

std::string SocialClient::clientId() const {
    return appId_.empty() ? settings_.socialAppId : appId_;
}

std::vector<std::string> SocialClient::authorisation() const {
    return {"Authorization: Bearer " + token_};
}

std::string SocialClient::imageUrl(const std::string& userId, const std::string& form) const {
    return withQuery(settings_.socialGraph + "/" + percentEncode(userId) + "/picture",
                     {{"type", form}});
}

// The path is appended as it stands, so the caller must have encoded it. A request that cannot be
// sent still answers through later(), so `done` is not called before api() returns.
void SocialClient::api(const std::string& path, ApiDone done) {
    const unsigned cancels = cancels_;
    if (token_.empty() || settings_.socialGraph.empty() || path.empty() || path[0] != '/') {
        later([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    HttpRequest request;
    request.method = HttpRequest::Method::Get;
    request.address = settings_.socialGraph + path;
    request.headers = authorisation();
    // Both callbacks need the one continuation, so they share ownership of it.
    auto shared = std::make_shared<ApiDone>(std::move(done));
    track(http_.send(
        std::move(request),
        [this, shared, cancels](const HttpReply& reply) {
            if (cancels != cancels_ || !*shared) return;
            (*shared)(parseObject(reply.body));
        },
        [this, shared, cancels](const HttpError&) {
            if (cancels != cancels_ || !*shared) return;
            (*shared)(std::nullopt);
        }));
}

// Forgets the token at once and sends nothing to the network; requests already under way still
// deliver their answers.
void SocialClient::logout(Done done) {
    token_.clear();
    later([done = std::move(done)] {
        if (done) done();
    });
}

}  // namespace wh
