#include "shell/advert_banner.h"

#include "runtime/net/url.h"

namespace wh {

namespace {

// Drops the fraction toward zero: 10.7 gives 10 and -10.7 gives -10.
double cut(double v) {
    return static_cast<double>(static_cast<long long>(v));
}

}  // namespace

Rect AdvertBanner::viewportFor(const SaveRecord& r) {
    const double x = cut((r.stageW - r.screenW) * 0.5);
    // The two parts are cut separately. With stageH 800, screenH 600 and scales 1.5, y is 100 +
    // 525 = 625, and the 75-high strip ends at 700, the screen's bottom edge.
    const double y = cut((r.stageH - r.screenH) * 0.5) + cut(r.screenH - 50 * r.scales);
    return {x, y, 320 * r.scales, 50 * r.scales};
}

void AdvertBanner::create(const std::string& advertUrl) {
    myAdvertURL = advertUrl;
    if (myAdvertURL.empty()) return;
    _stageWebView = views_.create();
    _stageWebView->onLocationChange([this](const WebLocation& l) { onLocationChange(l); });
    _stageWebView->load(myAdvertURL);
}

void AdvertBanner::showAd(const SaveRecord& record) {
    if (!_stageWebView) return;
    _stageWebView->setViewport(viewportFor(record));
    _stageWebView->show();
}

void AdvertBanner::hideAd() {
    if (!_stageWebView) return;
    _stageWebView->load(myAdvertURL);
    _stageWebView->hide();
}

void AdvertBanner::destroyAd() {
    if (!_stageWebView) return;
    _stageWebView->hide();
    _stageWebView.reset();
}

void AdvertBanner::onLocationChange(const WebLocation& location) {
    if (!_stageWebView) return;
    // The page's own loads, and anything the page does without the player, leave it be.
    if (normalisedAddress(location.address) == normalisedAddress(myAdvertURL)) return;
    if (!location.userInitiated) return;
    // The browser opens what the player's click named, whatever the page did after it.
    const std::string address = location.followed;
    destroyAd();
    if (isHttpAddress(address)) lifecycle_.openInBrowser(address);
}

}  // namespace wh
