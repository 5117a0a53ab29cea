#pragma once
// The web layer of a desktop run: WebKitGTK views over the game window, HTTP on libcurl, and
// the settings from the shell package, the player's settings file and WOOLHAVEN_SETTINGS.

#include <filesystem>
#include <memory>

#include "runtime/net/curl_http.h"
#include "runtime/net/webkit_views.h"
#include "shell/web_panels.h"

namespace wh {

class SdlHost;

class DesktopWeb {
  public:
    // nullptr, with the reason on the trace, when web views cannot be shown over the host's
    // window (no X11 display): the game then runs without web panels and banner.
    static std::unique_ptr<DesktopWeb> create(SdlHost& host,
                                              const std::filesystem::path& ressourcesRoot);
    ~DesktopWeb();

    WebPanels& layer() { return *panels_; }
    WebKitViews& views() { return *views_; }

  private:
    DesktopWeb() = default;
    CurlHttp http_;
    WindowView* window_ = nullptr;  // the host's, reporting to the views
    std::unique_ptr<WebKitViews> views_;
    std::unique_ptr<WebPanels> panels_;
};

}  // namespace wh
