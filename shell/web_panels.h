#pragma once
// The web layer the shell runs for real: the web panels over the home screen (the maker's page,
// the social score flow ending in the score table, the invite dialog), and the advert banner,
// on any web views and HTTP client (the desktop's, or the headless ones in tests).
//
// Each opening disposes the panel opened before it, so no view (a login view included) stays
// over the game once another opens or the panel is closed. Where a setting the panel needs is
// empty, the panel shows a short local page saying so.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/device/device.h"
#include "runtime/net/http.h"
#include "runtime/net/web_view.h"
#include "shell/advert_banner.h"
#include "shell/score_flow.h"
#include "shell/social_client.h"
#include "shell/web_layer.h"
#include "shell/web_settings.h"

namespace wh {

class WebPanels : public WebLayer {
  public:
    WebPanels(WebSettings settings, WebViews& views, HttpClient& http, Lifecycle& lifecycle,
              Trace& trace);
    ~WebPanels() override;

    void attach(SaveRecord& record, std::function<bool()> writeSave) override;
    void pump() override;

    void createAd() override;
    void showAd() override;
    void hideAd() override;
    void openMakerPage(const std::optional<ViewRect>& view) override;
    void score_init() override;
    void invite_init() override;
    void closePanel() override;
    void resetConfirmed() override;

    // What tests look at.
    WebView* swv() const { return swv_.get(); }
    bool swv_isActive() const { return swv_isActive_; }
    const AdvertBanner& banner() const { return banner_; }
    const SocialClient& social() const { return social_; }
    const WebSettings& settings() const { return settings_; }

  private:
    // A new panel (the previous one disposed) over `at`, or over the record's `view`.
    WebView& openPanel(const std::string& address, const std::optional<ViewRect>& at = {});
    WebView& openLocalPanel(const std::string& text, const std::optional<ViewRect>& at = {});
    WebView& newPanel(const std::optional<ViewRect>& at);
    Rect panelViewport() const;

    WebSettings settings_;
    WebViews& views_;
    HttpClient& http_;
    SaveRecord* record_ = nullptr;
    SocialClient social_;
    AdvertBanner banner_;
    ScoreFlow flow_;
    std::unique_ptr<WebView> swv_;
    bool swv_isActive_ = false;
};

}  // namespace wh
