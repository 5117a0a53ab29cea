#pragma once
// The advert banner: a web view showing the advert page in a strip at the bottom-left corner of
// the device screen while a level loads or is played. Created hidden at start-up; each hiding
// loads the page again so the next showing brings a fresh advert. When the player follows the
// advert to another address, the banner is dropped for the rest of the run and that address
// opens in the system browser (http and https only).

#include <memory>
#include <string>

#include "game/save_record.h"
#include "runtime/device/device.h"
#include "runtime/display/geometry.h"
#include "runtime/net/web_view.h"

namespace wh {

class AdvertBanner {
  public:
    AdvertBanner(WebViews& views, Lifecycle& lifecycle) : views_(views), lifecycle_(lifecycle) {}

    // Start-up: the banner, hidden, loading `advertUrl`. With an empty address there is no
    // banner.
    void create(const std::string& advertUrl);
    void showAd(const SaveRecord& record);
    void hideAd();
    void destroyAd();
    void onLocationChange(const WebLocation& location);

    bool exists() const { return _stageWebView != nullptr; }
    const std::string& advertUrl() const { return myAdvertURL; }

    // The strip's place in stage units: the device screen's left edge and its bottom edge less
    // the banner's height; 320 by 50 times the display factor.
    static Rect viewportFor(const SaveRecord& record);

  private:
    WebViews& views_;
    Lifecycle& lifecycle_;
    std::unique_ptr<WebView> _stageWebView;
    std::string myAdvertURL;
};

}  // namespace wh
