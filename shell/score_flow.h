#pragma once
// The social score flow: the player logged in to the social network (the first time only), made
// known to the score server, the total score sent, and the score table shown. Each step writes
// its trace line ("- - - - - - - - score_init()") as it begins; the gated steps then do
// nothing once the flow's panel is closed.
//
// Every opening of the score panel starts a new run. Closing the panel closes the run for good
// (reopening starts another): its later steps open and send nothing, except that a login that
// still ends logs out, and an accepted create reply still stores `uid` and writes the save
// file. A reset ends the run outright: its pending requests and logins are dropped and nothing
// of it is stored.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/save_record.h"
#include "runtime/device/device.h"
#include "runtime/net/http.h"
#include "runtime/net/web_view.h"
#include "shell/social_client.h"
#include "shell/web_settings.h"

namespace wh {

// The player's social profile as sent to the score server.
struct Userdat {
    std::string Uid;  // the user's id followed by ","
    std::string Fullname;
    std::string Thumb;
    std::string City;
    std::string Platform;
    std::string Friends;  // friends' ids joined by ",", then "," and Uid
};

struct ScoreFlowServices {
    const WebSettings* settings = nullptr;
    HttpClient* http = nullptr;
    SocialClient* social = nullptr;
    Trace* trace = nullptr;
    // The panel opened anew (the previous one disposed) on an address, blank for "", or on a
    // local page saying `text`.
    std::function<WebView&(const std::string& address)> openPanel;
    std::function<WebView&(const std::string& text)> openLocalPanel;
    // Whether a web panel is open (the shell's `swv_isActive`).
    std::function<bool()> panelOpen;
};

class ScoreFlow {
  public:
    explicit ScoreFlow(ScoreFlowServices services) : s_(std::move(services)) {}

    // The save record and its write, from the shell.
    void attach(SaveRecord& record, std::function<bool()> writeSave) {
        record_ = &record;
        writeSave_ = std::move(writeSave);
    }

    void score_init();
    // The panel was closed: the running flow is closed for good.
    void panelClosed();
    // A confirmed reset: the running flow ends and nothing of it is stored.
    void reset();

  private:
    struct Run {
        bool closed = false;
        bool erased = false;
        Userdat userdat;
        HttpCall loader;
    };
    using RunPtr = std::shared_ptr<Run>;

    bool active(const Run& run) const;
    void step(const char* name) const;
    void initHandler(const RunPtr& run);
    void login(const RunPtr& run);
    void loginHandler(const RunPtr& run, const std::optional<SocialProfile>& result);
    void handleFriendsLoad(const RunPtr& run, const std::optional<nlohmann::json>& result);
    void logoutHandler();
    void score_create(const RunPtr& run);
    void handleCreate(const RunPtr& run, const HttpReply& reply);
    void score_update(const RunPtr& run);
    void handleUpdate(const RunPtr& run, const HttpReply& reply);
    void onIOError(const RunPtr& run);
    void score_get(const RunPtr& run);
    HttpCall send(const RunPtr& run, const std::string& address, FormVariables variables,
                  void (ScoreFlow::*onReply)(const RunPtr&, const HttpReply&));

    ScoreFlowServices s_;
    SaveRecord* record_ = nullptr;
    std::function<bool()> writeSave_;
    RunPtr run_;
};

}  // namespace wh
