#pragma once
// The web views the shell opens over the home screen (the maker's page, the social score flow,
// the invite dialog) and the advert banner. The shell only says when; what opens is the web
// layer's business. NoWebLayer opens nothing.

#include <functional>
#include <optional>

#include "game/save_record.h"

namespace wh {

class WebLayer {
  public:
    virtual ~WebLayer() = default;
    // Start-up, before createAd: the shell's save record (shared, not copied) and its write.
    virtual void attach(SaveRecord&, std::function<bool()> /*writeSave*/) {}
    // Once a frame, before the shell's own work: web, network and login events are delivered.
    virtual void pump() {}
    // Start-up: creates the advert view, hidden, and starts loading its page.
    virtual void createAd() = 0;
    virtual void showAd() = 0;
    virtual void hideAd() = 0;
    // "HOME_WEB": the maker's page in a new web view over `view` (the record's web panel
    // rectangle, absent when the home screen never set it).
    virtual void openMakerPage(const std::optional<ViewRect>& view) = 0;
    // "HOME_WEB_SCORE": the social score flow that ends in the score table.
    virtual void score_init() = 0;
    // "HOME_WEB_INVITE": the invite dialog.
    virtual void invite_init() = 0;
    // "HOME_WEB_CLOSE": disposes the open web view, if there is one.
    virtual void closePanel() = 0;
    // A confirmed reset: every running flow ends, and replies that arrive later do nothing.
    virtual void resetConfirmed() {}
};

class NoWebLayer : public WebLayer {
  public:
    void createAd() override {}
    void showAd() override {}
    void hideAd() override {}
    void openMakerPage(const std::optional<ViewRect>&) override {}
    void score_init() override {}
    void invite_init() override {}
    void closePanel() override {}
};

}  // namespace wh
