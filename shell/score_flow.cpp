/*
 * Takes the player from an open score panel to the score table through a chain of asynchronous
 * calls. Without a stored uid the chain passes through the social login, the profile and the
 * friends list to a create request; with one it starts at the score update. The continuations that
 * carry it on share one Run, whose closed and erased flags tell a late reply whether it may still
 * act. The panel must be open and attach() done before score_init(), or the chain stops at an
 * early check.
 */
#include "shell/score_flow.h"

#include "shell/web_addresses.h"

namespace wh {

namespace {

constexpr const char* kNoScoreServer =
    "The high-score table is not available: no score server is set in the settings.";

}  // namespace

void ScoreFlow::step(const char* name) const {
    s_.trace->line(std::string("- - - - - - - - ") + name + "()");
}

// Asked anew after a wait, because the panel may have closed between a request and its reply. A
// run replaced by a newer one stays inactive although a panel is open again, since its own closed
// flag is set.
bool ScoreFlow::active(const Run& run) const {
    return !run.closed && !run.erased && s_.panelOpen();
}

void ScoreFlow::panelClosed() {
    if (run_) run_->closed = true;
}

void ScoreFlow::reset() {
    if (run_) {
        run_->closed = true;
        run_->erased = true;
        run_->loader.cancel();
    }
    // Drops only the flow's own reference: waiting continuations may still hold the run, so the
    // flags must be set before this.
    run_.reset();
    s_.social->cancelAll();
}

void ScoreFlow::score_init() {
    step("score_init");
    if (run_) run_->closed = true;  // a flow still running is replaced
    run_ = std::make_shared<Run>();
    const RunPtr run = run_;
    if (!record_) return;
    // A stored uid that is not one of ours is dropped: the player logs in again.
    if (record_->uid && !validUid(*record_->uid)) record_->uid.reset();
    if (s_.settings->makerSite.empty()) {
        s_.openLocalPanel(kNoScoreServer);
        return;
    }
    if (!record_->uid) {
        s_.social->init(s_.settings->socialAppId, [this, run] { initHandler(run); });
    } else {
        score_update(run);
    }
}

void ScoreFlow::initHandler(const RunPtr& run) {
    step("initHandler");
    if (!active(*run)) return;
    login(run);
}

void ScoreFlow::login(const RunPtr& run) {
    step("login");
    if (!active(*run)) return;
    WebView& view = s_.openPanel("");
    s_.social->login(
        view, {"user_location"}, "touch",
        [this, run](const std::optional<SocialProfile>& result) { loginHandler(run, result); });
}

void ScoreFlow::loginHandler(const RunPtr& run, const std::optional<SocialProfile>& result) {
    step("loginHandler");
    if (!result) return;
    // The login outlived its panel. The usual logout is at the end of handleFriendsLoad(), which
    // this path does not reach, so the session is ended here.
    if (!active(*run)) {
        s_.social->logout([this] { logoutHandler(); });
        return;
    }
    Userdat& u = run->userdat;
    u = Userdat{};
    u.Uid = result->id + ",";
    u.Fullname = result->name;
    u.Thumb = s_.social->imageUrl(result->id, "square");
    u.City = result->locationName;
    u.Platform = record_->platform.value_or("");
    s_.social->api("/me/friends", [this, run](const std::optional<nlohmann::json>& friends) {
        handleFriendsLoad(run, friends);
    });
}

void ScoreFlow::handleFriendsLoad(const RunPtr& run, const std::optional<nlohmann::json>& result) {
    step("handleFriendsLoad");
    // A missing result, a reply that is not an object and one without a data array all count as
    // not listed: no player is created, but the logout below still runs.
    const bool listed = result && result->contains("data") && (*result)["data"].is_array();
    if (listed && active(*run)) {
        std::string friends;
        for (const auto& entry : (*result)["data"]) {
            // Only ids like the player's own: anything else would write the server's text
            // into Friends.
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
            const std::string id = entry["id"].get<std::string>();
            if (!validUserId(id)) continue;
            friends += (friends.empty() ? "" : ",") + id;
        }
        // With id 12 and accepted friends 7 and 9, "7,9" and the Uid "12," give "7,9,12,".
        run->userdat.Friends = friends + "," + run->userdat.Uid;
        score_create(run);
    }
    s_.social->logout([this] { logoutHandler(); });
}

void ScoreFlow::logoutHandler() {
    step("logoutHandler");
}

HttpCall ScoreFlow::send(const RunPtr& run, const std::string& address, FormVariables variables,
                         void (ScoreFlow::*onReply)(const RunPtr&, const HttpReply&)) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.address = address;
    request.form = std::move(variables);
    return s_.http->send(
        std::move(request), [this, run, onReply](const HttpReply& r) { (this->*onReply)(run, r); },
        [this, run](const HttpError&) { onIOError(run); });
}

void ScoreFlow::score_create(const RunPtr& run) {
    step("score_create");
    if (!active(*run)) return;
    const Userdat& u = run->userdat;
    run->loader = send(run, scoreCreateAddress(*s_.settings),
                       {{"Uid", u.Uid},
                        {"Fullname", u.Fullname},
                        {"Thumb", u.Thumb},
                        {"Friends", u.Friends},
                        {"City", u.City},
                        {"Platform", u.Platform}},
                       &ScoreFlow::handleCreate);
}

void ScoreFlow::handleCreate(const RunPtr& run, const HttpReply& reply) {
    step("handleCreate");
    // Tests erased alone, not active(), so a uid the server has accepted is kept even after the
    // panel closes. It must be stored before score_update(), which reads it from the record and
    // makes the closed check itself.
    if (run->erased || !acceptedReply(reply.body)) return;
    record_->uid = run->userdat.Uid;
    if (writeSave_) writeSave_();
    score_update(run);
}

void ScoreFlow::score_update(const RunPtr& run) {
    step("score_update");
    if (!active(*run) || !record_->uid) return;
    run->loader = send(run, scoreUpdateAddress(*s_.settings),
                       {{"Uid", *record_->uid}, {"Score", std::to_string(record_->score)}},
                       &ScoreFlow::handleUpdate);
}

void ScoreFlow::handleUpdate(const RunPtr& run, const HttpReply& reply) {
    step("handleUpdate");
    if (run->erased || !acceptedReply(reply.body)) return;
    score_get(run);
}

void ScoreFlow::onIOError(const RunPtr&) {
    // The request's continuations are detached already; nothing opens and nothing is reported.
}

void ScoreFlow::score_get(const RunPtr& run) {
    step("score_get");
    if (!active(*run) || !record_->uid) return;
    s_.openPanel(scoreTableAddress(*s_.settings, *record_->uid));
}

}  // namespace wh
