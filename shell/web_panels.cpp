/*
 * Keeps at most one web panel, in swv_, and passes the shell's calls on to the score flow and the
 * advert banner. The flow opens its views through callbacks into this class, so its panels replace
 * one another like the rest. swv_isActive_ records whether the shell wants a panel open, and the
 * flow reads it through panelOpen.
 */
#include "shell/web_panels.h"

#include "shell/web_addresses.h"

namespace wh {

// The parameter is moved from, so social_ and flow_ are given the settings_ member, which has to
// stay declared ahead of them. The callbacks capture `this`, tying them to this object's address.
WebPanels::WebPanels(WebSettings settings, WebViews& views, HttpClient& http, Lifecycle& lifecycle,
                     Trace& trace)
    : settings_(std::move(settings)),
      views_(views),
      http_(http),
      social_(settings_, http),
      banner_(views, lifecycle),
      flow_(ScoreFlowServices{.settings = &settings_,
                              .http = &http,
                              .social = &social_,
                              .trace = &trace,
                              .openPanel = [this](const std::string& address) -> WebView& {
                                  return openPanel(address);
                              },
                              .openLocalPanel = [this](const std::string& text) -> WebView& {
                                  return openLocalPanel(text);
                              },
                              .panelOpen = [this] { return swv_isActive_; }}) {}

WebPanels::~WebPanels() {
    // The views go before the factory that made them (which the caller owns).
    swv_.reset();
    banner_.destroyAd();
}

// Only a pointer is kept, so the record must outlive its use here. Before this call showAd() does
// nothing and panelViewport() uses its fixed sizes.
void WebPanels::attach(SaveRecord& record, std::function<bool()> writeSave) {
    record_ = &record;
    flow_.attach(record, std::move(writeSave));
}

// Deferred steps run last, so a login that fails during the view or network events reports it
// within the same frame.
void WebPanels::pump() {
    views_.pump();
    http_.poll();
    social_.pump();
}

void WebPanels::createAd() {
    // Without a site the address would be a bare path, so the banner gets an empty string instead.
    banner_.create(settings_.advertSite.empty() ? std::string() : advertAddress(settings_));
}

void WebPanels::showAd() {
    if (record_) banner_.showAd(*record_);
}

void WebPanels::hideAd() {
    banner_.hideAd();
}

Rect WebPanels::panelViewport() const {
    if (record_ && record_->view) {
        const ViewRect& v = *record_->view;
        return {v.x, v.y, v.width, v.height};
    }
    // The home screen always writes `view` first; without it the panel covers the screen.
    const int w = record_ ? record_->screenW : 480, h = record_ ? record_->screenH : 320;
    const int sw = record_ ? record_->stageW : 480, sh = record_ ? record_->stageH : 320;
    // Centres the screen on the stage: a 480 by 320 screen on an 800 by 600 stage starts at 160,
    // 140. The halves are whole numbers, any odd unit being cut off.
    return {static_cast<double>((sw - w) / 2), static_cast<double>((sh - h) / 2),
            static_cast<double>(w), static_cast<double>(h)};
}

WebView& WebPanels::newPanel(const std::optional<ViewRect>& at) {
    // The old view is destroyed before the new one is made, so a reference returned by an earlier
    // opening is dead from here on.
    swv_.reset();
    swv_ = views_.create();
    swv_->setViewport(at ? Rect{at->x, at->y, at->width, at->height} : panelViewport());
    swv_->show();
    return *swv_;
}

WebView& WebPanels::openPanel(const std::string& address, const std::optional<ViewRect>& at) {
    WebView& view = newPanel(at);
    if (address.empty())
        view.loadBlank();
    else
        view.load(address);
    return view;
}

WebView& WebPanels::openLocalPanel(const std::string& text, const std::optional<ViewRect>& at) {
    WebView& view = newPanel(at);
    view.loadLocalPage(text);
    return view;
}

void WebPanels::openMakerPage(const std::optional<ViewRect>& view) {
    swv_isActive_ = true;
    if (settings_.makerSite.empty()) {
        openLocalPanel(
            "The maker's page is not available: no maker's site is set in the "
            "settings.",
            view);
        return;
    }
    WebView& panel = openPanel(settings_.makerSite, view);
    // Never a blank panel: a site that cannot be reached gets the same kind of page.
    panel.onLoadFailed([&panel](const std::string&) {
        panel.loadLocalPage(
            "The maker's page is not available: the maker's site cannot be reached.");
    });
}

void WebPanels::score_init() {
    // Raised before the flow starts, so panelOpen already answers true if the flow asks at once.
    swv_isActive_ = true;
    flow_.score_init();
}

void WebPanels::invite_init() {
    swv_isActive_ = true;
    // The maker's site is needed as well, because the dialog's return address is the score view
    // page on it.
    if (settings_.socialDialogHost.empty() || settings_.socialAppId.empty() ||
        settings_.makerSite.empty()) {
        openLocalPanel(
            "The invite dialog is not available: the social network or the maker's "
            "site is not set in the settings.");
        return;
    }
    openPanel(inviteAddress(settings_));
}

void WebPanels::closePanel() {
    // Lowered first, so the flow sees the panel as closed while it handles panelClosed(); the view
    // itself goes last.
    swv_isActive_ = false;
    flow_.panelClosed();
    swv_.reset();
}

void WebPanels::resetConfirmed() {
    swv_isActive_ = false;
    flow_.reset();
    swv_.reset();
}

}  // namespace wh
